// An environment variable as it was, put back when the test ends.
#pragma once

#include <cstdlib>
#include <string>

namespace lumoinfo_test {

class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    if (value) value_ = value;
    had_ = value != nullptr;
  }
  ~SavedVariable() { had_ ? setenv(name_, value_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string value_;
  bool had_;
};

}  // namespace lumoinfo_test
