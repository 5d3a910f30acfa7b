# Debian's hardening, as dpkg-buildflags gives it with hardening=+all: the
# stack protector for every function with arrays or addresses taken, checked
# libc calls (_FORTIFY_SOURCE, which needs the optimiser), stack-clash and
# control-flow protection, position-independent programs, and the whole
# relocation table read-only once the program is linked, every symbol bound at
# start. The sanitizer and fuzz builds go without: their own checks cover the
# same ground, and the checked libc calls hide faults from them.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Position-independent in every build: the programs as Debian's are, and the
# libraries because the SDL backend's module is made of them.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES C CXX)

if(NOT VORLEX_SANITIZE AND NOT VORLEX_FUZZ)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "VORLEX_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
    endif()
  endforeach()
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
