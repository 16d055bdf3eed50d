// A document line held exactly as the text buffers hold it: its bytes and its LF with
// nothing after it, so that a rule reading past the LF is caught under the sanitizers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace testing_support {

inline std::unique_ptr<std::uint8_t[]> exact_line(const std::string& text) {
  auto bytes = std::make_unique<std::uint8_t[]>(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
  bytes[text.size()] = '\n';
  return bytes;
}

}  // namespace testing_support
