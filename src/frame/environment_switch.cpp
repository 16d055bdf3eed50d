// A setting turned on from the environment.
#include "frame/environment_switch.h"

#include <cstdlib>
#include <cstring>

namespace lumo {

bool environment_switch_on(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace lumo
