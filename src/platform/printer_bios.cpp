// Interrupt 17h: printer status. There is no parallel port underneath, so the status
// byte is a setting: LUMO_PRINTER_STATUS (hexadecimal, "0x30" or "30"), else 90h
// (selected, not busy: ready).
#include <cstdlib>
#include <string>

#include "platform/machine.h"

namespace pc::detail {

namespace {

constexpr std::uint8_t READY_STATUS = 0x90;

std::uint8_t configured_status() {
  const char* text = std::getenv("LUMO_PRINTER_STATUS");
  if (!text || !*text) return READY_STATUS;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 16);
  if (*end != '\0' || value > 0xFF) return READY_STATUS;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

void printer_bios(const Regs& in, Regs& out) {
  if (in.ah == 0x02) out.ah = configured_status();
}

}  // namespace pc::detail
