if(VORLEX_SANITIZE)
  # -O1, as the sanitizers' own guides advise: every check stays, and the
  # pixel loops run fast enough that the long soak fits its time. Debug
  # information is line tables and functions (-g1): a report's stack names
  # every frame, inlined ones too, with its file and line as with -g, and the
  # build takes a third less time.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VORLEX_FUZZ)
  # Everything a fuzzer links is instrumented for coverage and checked.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
