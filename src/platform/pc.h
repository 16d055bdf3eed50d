// The substitute PC as the reader sees it: software interrupts by register values,
// text-mode video memory, the CRT status port, DOS file handles and streams, exit.
// Nothing above this header knows that a Linux terminal and file system lie below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/library_names.h"

namespace pc {

// Register record for one software interrupt, in the spirit of the old int86().
struct Regs {
  std::uint8_t al = 0, ah = 0, bl = 0, bh = 0, cl = 0, ch = 0, dl = 0, dh = 0;
  std::uint16_t ax() const { return static_cast<std::uint16_t>(ah << 8 | al); }
  std::uint16_t bx() const { return static_cast<std::uint16_t>(bh << 8 | bl); }
  std::uint16_t cx() const { return static_cast<std::uint16_t>(ch << 8 | cl); }
  std::uint16_t dx() const { return static_cast<std::uint16_t>(dh << 8 | dl); }
};

// Issues software interrupt `intno` with `in`; the machine's answer is left in `out`.
//   10h video: AH=00h set mode (AL), 01h cursor scan lines (CH start, CL end; bit 5
//              of CH turns the cursor off), 02h set cursor (BH page, DH row, DL column),
//              03h read cursor (-> DH, DL), 05h select page (AL), 06h/07h scroll the
//              window CH,CL..DH,DL up/down by AL lines (0 = clear) filling with
//              attribute BH, 0Bh border (BH=0, BL colour), 0Fh read mode (-> AL mode,
//              AH columns, BH page).
//   16h keyboard: AH=00h wait for a key (-> AH scan code, AL character code),
//              AH=01h is a key waiting (-> AL=1 when one is, else 0; the key stays).
//   17h printer: AH=02h status of printer DX (-> AH status byte).
//   21h DOS: AH=02h write DL to the console, 08h read a character without echo
//              (-> AL; an extended key comes as 0, then its scan code on the next
//              call), 0Bh character waiting (-> AL=FFh if one is, else 0), 2Ch time
//              of day (-> CH hours, CL minutes, DH seconds, DL hundredths).
//   2Fh multiplex: AX=1680h release the time slice: the program is idle until input
//              comes (-> AL=00h).
//   33h mouse: AX=0000h reset the driver (-> AX=FFFFh and BX buttons when there is a
//              mouse, else AX=0), 0003h position and buttons (-> BX bits 0 left,
//              1 right, 2 middle, BH the wheel's notches since the last call, signed;
//              CX column * 8, DX row * 8), 0005h presses of button BX (0 left, 1 right,
//              2 middle) since the last call (-> AX buttons down, BX the count, CX and
//              DX where the last one was).
void int86(int intno, const Regs& in, Regs& out);

// Text-mode video memory: 32 KB at segment B800h (colour) and at B000h (mono).
// Every access goes through these, so the machine can see when memory is touched.
inline constexpr std::uint16_t COLOR_SEG = 0xB800;
inline constexpr std::uint16_t MONO_SEG = 0xB000;
std::uint8_t peekb(std::uint16_t seg, std::uint16_t off);
void pokeb(std::uint16_t seg, std::uint16_t off, std::uint8_t value);
std::uint16_t peekw(std::uint16_t seg, std::uint16_t off);               // little-endian
void pokew(std::uint16_t seg, std::uint16_t off, std::uint16_t value);  // little-endian
// Writes `count` words from the program's own memory from seg:off on, as one string move
// would: each word is one access, and offsets wrap inside the segment as pokew's do.
void poke_words(std::uint16_t seg, std::uint16_t off, const std::uint16_t* words,
                std::uint16_t count);
// Moves `count` bytes from src_seg:src_off to dst_seg:dst_off as if all were read before
// any is written, so overlapping blocks in one segment are safe in either direction. The
// machine moves words: each segment sees one access per two bytes.
void movedata(std::uint16_t src_seg, std::uint16_t src_off, std::uint16_t dst_seg,
              std::uint16_t dst_off, std::uint16_t count);

// I/O ports: 3DAh is the colour adapter's status register (bit 0: display in a
// retrace, bit 3: vertical retrace). Its bits advance as it is polled.
inline constexpr std::uint16_t CRT_STATUS_PORT = 0x3DA;
std::uint8_t inportb(std::uint16_t port);
// Interrupts off (cli) and on (sti). Nothing on this machine interrupts the program, so
// there is nothing to hold off; a pacing loop still says where it would.
inline void disable() {}
inline void enable() {}

// DOS file handles: unbuffered, binary. All return -1 on failure.
// Names resolve as DOS does: case-insensitively, '\' accepted as a separator.
enum { DOS_RDONLY = 0, DOS_WRONLY = 1, DOS_RDWR = 2 };
enum { DOS_SEEK_SET = 0, DOS_SEEK_CUR = 1, DOS_SEEK_END = 2 };
int dos_open(const char* name, int mode);
int dos_creat(const char* name);  // create or truncate, write only
long dos_read(int fd, void* buf, unsigned count);
long dos_write(int fd, const void* buf, unsigned count);
long dos_lseek(int fd, long offset, int whence);  // -> new offset from the file start
int dos_close(int fd);
// Sets the file's length: cut, or grown with zeros (the C library's chsize).
int dos_chsize(int fd, long size);
// Renames a file; an existing file of the new name is replaced in one step.
int dos_rename(const char* from, const char* to);
int dos_unlink(const char* name);  // deletes a file
// The current directory as a host path (DOS's "get current directory"), "." when the
// host cannot say.
std::string dos_current_directory();
// Creates a new file of a unique name in the host's temporary directory, readable and
// writable by this user only, and opens it for reading and writing: the handle, with
// the name in `name` (`size` bytes), or -1. The PC removes the file when it stops.
int dos_create_temp(char* name, unsigned size);
// 1 when the name is a plain file, or names nothing yet: a file that may be written
// anew beside itself and renamed over. 0 for a device, a pipe, a link or a directory,
// which are written in place.
int dos_rewritable_beside(const char* name);

// DOS streams, buffered. Modes "r", "w", "a" are text mode (input drops CR and ends
// at Ctrl-Z, output writes LF as CR LF); "rb", "wb", "ab" are binary.
// The device names PRN, LPT1-3, AUX, COM1, COM2 (any case, an optional ':') open the
// host destination configured for that device; such an open fails when the
// destination cannot be opened.
struct Stream;
inline constexpr int DOS_EOF = -1;
Stream* dos_fopen(const char* name, const char* mode);
int dos_fgetc(Stream* s);                          // byte or DOS_EOF
char* dos_fgets(char* buf, int size, Stream* s);   // as fgets: keeps the LF; null at end
std::size_t dos_fread(void* buf, std::size_t size, std::size_t n, Stream* s);
std::size_t dos_fwrite(const void* buf, std::size_t size, std::size_t n, Stream* s);
int dos_fputc(int c, Stream* s);                   // c, or DOS_EOF on a failed write
int dos_fputs(const char* text, Stream* s);        // >= 0, or DOS_EOF on a failed write
int dos_fprintf(Stream* s, const char* format, ...) __attribute__((format(printf, 2, 3)));
int dos_fflush(Stream* s);                         // 0, or DOS_EOF
int dos_fclose(Stream* s);                         // 0, or DOS_EOF when a flush or close failed
int dos_ferror(Stream* s);                         // non-zero after a failed write
bool dos_setnbf(Stream* s);   // make unbuffered; false when a buffer is already in use
void dos_flushall();          // flush every open output stream

// The standard streams write through the DOS console: at the cursor, in the
// attributes already on the screen, LF as CR LF, scrolling up at the bottom row.
Stream* dos_stdout();
Stream* dos_stderr();
// Writes `text` as dos_fputs does, as a prompt: it shows on the screen, but a prompt
// for a key means nothing once the screen is gone, so the host's standard error, which
// repeats the error output after an unsuccessful exit, leaves it out.
int dos_fputs_prompt(const char* text, Stream* s);
// A line for the host's standard error alone, after the terminal is given back (never
// on the screen): context a person can act on, such as the file and line of an error.
void dos_host_note(const char* line);

// Ends the process: flushes and closes every stream, then the backend ends it.
[[noreturn]] void dos_exit(int status);

}  // namespace pc
