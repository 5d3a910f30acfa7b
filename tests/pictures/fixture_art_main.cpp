// vorlex_fixture_art <folder>: writes the stand-in artwork the tests pack.

#include "tests/pictures/fixture_art.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vorlex_fixture_art <folder>\n";
    return 2;
  }
  return fixture::writeFixtureArt(argv[1]) ? 0 : 1;
}
