// Reading and writing DOS streams, with the text-mode translation: input drops CR and
// stops at Ctrl-Z, output sends LF as CR LF. The console streams write to the screen.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/dos_stream.h"
#include "platform/machine.h"

namespace pc {

namespace {

constexpr int CTRL_Z = 0x1A;

bool writable(Stream* s) { return s && s->can_write && !s->closed; }

// Text input passes through here byte by byte, while binary dos_fread goes around it. Once
// at_ctrl_z is set each later call ends at once, so bytes behind the Ctrl-Z are not returned.
int get_byte(Stream* s) {
  if (!s || !s->can_read || !s->host || s->at_ctrl_z) return DOS_EOF;
  s->used = true;
  while (true) {
    const int c = std::getc(s->host);
    if (c == EOF) return DOS_EOF;
    if (!s->text) return c;
    // A CR is dropped wherever it stands, not just before LF: "a\rb" reads as "ab".
    if (c == '\r') continue;
    if (c == CTRL_Z) {
      s->at_ctrl_z = true;
      return DOS_EOF;
    }
    return c;
  }
}

// One byte of the program's output, translated in text mode.
bool put_byte(Stream* s, unsigned char c) {
  // Recorded before translation, so the records hold a bare LF where the screen gets CR LF.
  if (s->kind == Stream::Kind::console_err) {
    detail::Records& r = detail::records();
    r.stderr_text += static_cast<char>(c);
    if (!r.writing_prompt) r.host_error_text += static_cast<char>(c);
  }
  if (s->text && c == '\n') return detail::write_raw(s, "\r\n", 2);
  const char byte = static_cast<char>(c);
  return detail::write_raw(s, &byte, 1);
}

// An unwritable stream is marked failed even when n is 0, so dos_ferror reports the attempt.
// Otherwise the first byte that fails stops the loop, with the earlier ones already sent.
bool put_bytes(Stream* s, const char* bytes, std::size_t n) {
  if (!writable(s)) {
    if (s) s->failed = true;
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!put_byte(s, static_cast<unsigned char>(bytes[i]))) return false;
  }
  return true;
}

}  // namespace

namespace detail {

bool write_raw(Stream* s, const char* bytes, std::size_t n) {
  s->used = true;
  // Tested before the host, which is null for a console and would count as a failure below.
  if (is_console(s)) {
    for (std::size_t i = 0; i < n; ++i) console_put(static_cast<std::uint8_t>(bytes[i]));
    return true;
  }
  if (!s->host || std::fwrite(bytes, 1, n, s->host) != n) {
    s->failed = true;
    return false;
  }
  return true;
}

}  // namespace detail

int dos_fgetc(Stream* s) { return get_byte(s); }

char* dos_fgets(char* buf, int size, Stream* s) {
  if (!buf || size <= 0) return nullptr;
  int n = 0;
  while (n < size - 1) {
    const int c = get_byte(s);
    if (c == DOS_EOF) break;
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buf[n] = '\0';
  // Null means the input ended before any byte. With size 1 there is no room to read, so the
  // result is an empty string instead.
  return n == 0 && size > 1 ? nullptr : buf;
}

std::size_t dos_fread(void* buf, std::size_t size, std::size_t n, Stream* s) {
  if (!buf || size == 0 || n == 0) return 0;
  if (s && !s->text && s->can_read && s->host) {
    s->used = true;
    return std::fread(buf, size, n, s->host);
  }
  unsigned char* out = static_cast<unsigned char*>(buf);
  std::size_t items = 0;
  for (; items < n; ++items) {
    for (std::size_t i = 0; i < size; ++i) {
      const int c = get_byte(s);
      // Just whole items count: with size 4 and 10 bytes left the result is 2, though bytes 8 and
      // 9 are already stored and consumed.
      if (c == DOS_EOF) return items;
      out[items * size + i] = static_cast<unsigned char>(c);
    }
  }
  return items;
}

std::size_t dos_fwrite(const void* buf, std::size_t size, std::size_t n, Stream* s) {
  if (!buf || size == 0 || n == 0) return 0;
  const char* bytes = static_cast<const char*>(buf);
  for (std::size_t items = 0; items < n; ++items) {
    if (!put_bytes(s, bytes + items * size, size)) return items;
  }
  return n;
}

int dos_fputc(int c, Stream* s) {
  const char byte = static_cast<char>(c);
  // The cast keeps a written byte FFh as 255, apart from a negative error value.
  return put_bytes(s, &byte, 1) ? static_cast<unsigned char>(c) : DOS_EOF;
}

int dos_fputs(const char* text, Stream* s) {
  if (!text) return DOS_EOF;
  return put_bytes(s, text, std::char_traits<char>::length(text)) ? 0 : DOS_EOF;
}

// The flag makes put_byte keep the prompt out of host_error_text; stderr_text still receives it.
int dos_fputs_prompt(const char* text, Stream* s) {
  detail::Records& r = detail::records();
  r.writing_prompt = true;
  const int result = dos_fputs(text, s);
  r.writing_prompt = false;
  return result;
}

void dos_host_note(const char* line) {
  std::string& text = detail::records().host_error_text;
  // Ends an unfinished line first, so the note stands on its own: "abc" and then "x" give
  // "abc\nx\n".
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += line;
  text += '\n';
}

int dos_fprintf(Stream* s, const char* format, ...) {
  if (!format) return DOS_EOF;
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the formatting pass needs its own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return DOS_EOF;
  }
  // One extra byte for the terminator, which is not sent. The returned length counts bytes before
  // translation: "ab\n" gives 3, though text mode sends 4.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  return put_bytes(s, text.data(), static_cast<std::size_t>(length)) ? length : DOS_EOF;
}

}  // namespace pc
