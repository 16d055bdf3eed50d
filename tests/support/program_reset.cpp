// Putting the whole program back to its initial state: the host settings, every
// folder's state and the substitute PC. The tests and the fuzz targets both use it.
#include <stdlib.h>

#include <map>
#include <string>

#include "codepages/code_pages.h"
#include "commands/commands_state.h"
#include "config/config_state.h"
#include "frame/frame_state.h"
#include "links/links_state.h"
#include "navigation/navigation_state.h"
#include "platform/cp437.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/screen_state.h"
#include "settings/settings_state.h"
#include "store/store_state.h"
#include "support/state_reset.h"
#include "window/window_state.h"

extern char** environ;

namespace testing_support {

namespace {

// The machine's host settings live in LUMO_ environment variables (printer status,
// device destinations) that tests set; they go back to what the process started with.
constexpr const char* HOST_SETTING_PREFIX = "LUMO_";

std::map<std::string, std::string> host_settings() {
  std::map<std::string, std::string> settings;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos || entry.rfind(HOST_SETTING_PREFIX, 0) != 0) continue;
    settings[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return settings;
}

const std::map<std::string, std::string>& settings_at_start() {
  static const std::map<std::string, std::string> at_start = host_settings();
  return at_start;
}

void restore_host_settings() {
  for (const auto& [name, value] : host_settings())
    if (!settings_at_start().count(name)) unsetenv(name.c_str());
  for (const auto& [name, value] : settings_at_start()) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace

void remember_host_settings() { settings_at_start(); }

void reset_program_state() {
  restore_host_settings();
  lumo::reset_settings_state();
  lumo::reset_frame_state();
  lumo::reset_screen_state();
  lumo::reset_config_state();
  lumo::reset_store_state();
  lumo::reset_window_state();
  lumo::reset_links_state();
  lumo::reset_navigation_state();
  lumo::reset_commands_state();
  pc::select_code_page(codepages::DEFAULT_CODE_PAGE);
  pc::ScriptedBackend::install();
}

}  // namespace testing_support
