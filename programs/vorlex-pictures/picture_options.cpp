/*
 * Reads the photo tool's command line in one pass from left to right and gives either the filled
 * Options or one message about what is wrong. A malformed or unknown option ends the pass at once.
 * Whether a folder and photos were named is checked only after the pass, so a request for help is
 * answered without them.
 */
#include "programs/vorlex-pictures/picture_options.h"

namespace photos {

const char* const kUsage = "usage: vorlex-pictures PHOTO_OR_FOLDER... --into DIR\n"
                           "  Makes the show's stills and wide pictures from your own photos (JPEG, PNG and\n"
                           "  whatever else the image library reads safely) and writes them into DIR, one\n"
                           "  file for each picture the show lets you replace. Show them with\n"
                           "    VORLEX_PICTURES=DIR vorlex /s   or   vorlex-xscreensaver --pictures DIR\n"
                           "  --into DIR  the folder to write into (made when missing): yours, and not\n"
                           "              writable by other users\n"
                           "  -h, --help  this text\n";

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
  Options options;
  bool into = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty word and a lone "-" are inputs like any photo; after "--" so is a name such as
    // "-h".
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      options.inputs.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--into") {
      // The next word is taken whatever it looks like, so "--into --help" names a folder called
      // "--help".
      if (i + 1 >= args.size() || args[i + 1].empty()) return "--into needs a folder";
      options.into = args[++i];
      into = true;
    } else if (arg.starts_with("--into=")) {
      options.into = arg.substr(7);
      if (options.into.empty()) return "--into needs a folder";
      into = true;
    } else {
      return "unknown option: " + arg;
    }
  }
  if (options.help) return options;
  if (!into) return "--into DIR is missing";
  if (options.inputs.empty()) return "no photos given";
  return options;
}

} // namespace photos
