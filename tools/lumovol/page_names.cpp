// Escaping document and file names into page file names, and keeping them unique.
#include "page_names.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "html_page.h"

namespace lumovol {
namespace {

// Well below the 255 bytes most file systems allow, with room for a prefix and suffix.
constexpr std::size_t MAX_PART = 160;

bool keeps(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }

std::string folded(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::uint32_t fnv1a(const std::string& bytes) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

std::string safe_name_part(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (keeps(c)) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "_%02X", c);
      out += hex;
    }
  }
  if (out.size() > MAX_PART) {
    char hash[12];
    std::snprintf(hash, sizeof hash, "_%08x", fnv1a(bytes));
    out = out.substr(0, MAX_PART - 12) + hash;
  }
  return out;
}

PageNames::PageNames() {
  taken_.insert(ENTRY_PAGE);
  taken_.insert(folded(STYLE_SHEET));
}

std::string PageNames::take(const std::string& prefix, const std::string& name) {
  const std::string stem = prefix + safe_name_part(name);
  std::string candidate = stem + ".html";
  for (int n = 2; !taken_.insert(folded(candidate)).second; ++n) candidate = stem + "~" + std::to_string(n) + ".html";
  return candidate;
}

}  // namespace lumovol
