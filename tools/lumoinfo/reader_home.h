// Where the reader runs: one folder of the user's, the same for every manual, so that
// what the reader writes in its working directory (the colours file) outlives every
// conversion. A converted library is reached from there through a short link, since
// the reader takes its configuration as a name of at most 59 characters.
#pragma once

#include <string>

namespace lumoinfo {

// $XDG_CONFIG_HOME/lumoinfo (an absolute XDG_CONFIG_HOME only), else ~/.config/lumoinfo,
// made private when missing; empty (and *error) when there is none to be had.
std::string reader_home(std::string* error);

// The configuration name, relative to `home`, of `configuration` (a base name; empty for
// lumo.cfg) in the library folder `library`: through the link lib/L-DIGEST to the
// folder, made here when it is not there yet. A new link is made for a new generation,
// when the old one has just gone: the links whose library has gone are removed then.
// Empty and *error when the link cannot be made.
std::string configuration_from_home(const std::string& home, const std::string& library,
                                    const std::string& configuration, std::string* error);

}  // namespace lumoinfo
