// Decompressing through zlib (or libdeflate), liblzma and libbz2 in memory: no program
// is started and no PATH is searched, so a manual's name can never change what runs.
#include "compressed_file.h"

#include <bzlib.h>
#include <fcntl.h>
#include <lzma.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#ifdef LUMO_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace infoconv {
namespace {

constexpr std::size_t kChunk = 1 << 16;
// gzip's window bits with 32 added: zlib reads the gzip header itself.
constexpr int kGzipWindowBits = 15 + 32;

enum class Format { plain, gzip, xz, bzip2 };

Format format_of(const std::string& raw) {
  auto starts = [&](const char* magic, std::size_t n) { return raw.size() >= n && raw.compare(0, n, magic, n) == 0; };
  if (starts("\x1f\x8b", 2)) return Format::gzip;
  if (starts("\xfd" "7zXZ\0", 6)) return Format::xz;
  if (starts("BZh", 3)) return Format::bzip2;
  return Format::plain;
}

// Appends what a decoder gave, up to the limit: a small file that inflates to
// gigabytes stops there, marked as cut. False once the limit is reached.
bool take_output(FileBytes& out, const char* chunk, std::size_t got, std::size_t max_bytes) {
  if (out.bytes.size() + got > max_bytes) {
    out.bytes.append(chunk, max_bytes - out.bytes.size());
    out.cut = true;
    return false;
  }
  out.bytes.append(chunk, got);
  return true;
}

// A gzip file ends in the size of its (last member's) data: the output is made room
// for in one piece. It is only a hint, bounded by the limit and by the most deflate
// can expand, so a file that lies about it costs nothing more.
constexpr std::size_t kGzipTrailer = 4;

std::size_t gzip_trailer_size(const std::string& raw) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(raw[raw.size() - kGzipTrailer + k])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

void reserve_gzip_size(const std::string& raw, std::size_t max_bytes, FileBytes& out) {
  constexpr std::size_t kMostDeflateRatio = 1032;
  if (raw.size() < kGzipTrailer) return;
  // One byte more than the data, so that its end is seen without more room made.
  out.bytes.reserve(std::min({gzip_trailer_size(raw), max_bytes, raw.size() * kMostDeflateRatio}) + 1);
}

#ifdef LUMO_HAVE_LIBDEFLATE
// libdeflate inflates a whole gzip member in one call, two to three times as fast as
// zlib's stream. It needs the data's size ahead, which the trailer gives: true when the
// file is one sound member of that size within the limit. Anything else (several
// members, damage, a size that lies, a file larger than the limit) is left to zlib,
// which says what is wrong and keeps what came before it.
bool gunzip_whole(const std::string& raw, std::size_t max_bytes, FileBytes& out) {
  if (raw.size() < kGzipTrailer) return false;
  const std::size_t size = gzip_trailer_size(raw);
  if (size > max_bytes) return false;
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  if (decompressor == nullptr) return false;
  out.bytes.resize(size);
  std::size_t in_used = 0, out_used = 0;
  const libdeflate_result rc = libdeflate_gzip_decompress_ex(decompressor, raw.data(), raw.size(), out.bytes.data(),
                                                             size, &in_used, &out_used);
  libdeflate_free_decompressor(decompressor);
  if (rc == LIBDEFLATE_SUCCESS && in_used == raw.size() && out_used == size) return true;
  out.bytes.clear();
  return false;
}
#endif

void gunzip(const std::string& raw, std::size_t max_bytes, FileBytes& out, std::string* error) {
#ifdef LUMO_HAVE_LIBDEFLATE
  if (gunzip_whole(raw, max_bytes, out)) return;
#endif
  reserve_gzip_size(raw, max_bytes, out);
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) {
    *error = "cannot start the gzip decoder";
    return;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  std::size_t have = 0;
  for (;;) {
    // The data goes straight into the output, in the room made for it (the size the
    // file ends in) and, when that is full, in more: up to one byte past the limit,
    // which tells data cut at the limit from data that ends there.
    if (have == out.bytes.size()) out.bytes.resize(std::min(std::max(out.bytes.capacity(), have + kChunk), max_bytes + 1));
    const std::size_t room = out.bytes.size() - have;
    z.next_out = reinterpret_cast<Bytef*>(out.bytes.data() + have);
    z.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t got = room - z.avail_out;
    have += got;
    if (have > max_bytes) {
      have = max_bytes;
      out.cut = true;
      break;
    }
    if (rc == Z_STREAM_END) {
      // Concatenated gzip members are one file, as gzip -d reads them.
      if (z.avail_in == 0 || inflateReset(&z) != Z_OK) break;
      continue;
    }
    if (rc != Z_OK && !(rc == Z_BUF_ERROR && z.avail_in == 0)) {
      *error = "damaged gzip data";
      break;
    }
    if (z.avail_in == 0 && got == 0) {
      *error = "gzip data ends early";
      break;
    }
  }
  out.bytes.resize(have);
  inflateEnd(&z);
}

void unxz(const std::string& raw, std::size_t max_bytes, FileBytes& out, std::string* error) {
  lzma_stream s = LZMA_STREAM_INIT;
  // The decoder's own memory is bounded too: 256 MB is far above what xz -9 needs.
  if (lzma_stream_decoder(&s, 256u << 20, LZMA_CONCATENATED) != LZMA_OK) {
    *error = "cannot start the xz decoder";
    return;
  }
  s.next_in = reinterpret_cast<const std::uint8_t*>(raw.data());
  s.avail_in = raw.size();
  char chunk[kChunk];
  for (;;) {
    s.next_out = reinterpret_cast<std::uint8_t*>(chunk);
    s.avail_out = kChunk;
    const lzma_ret rc = lzma_code(&s, s.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
    const std::size_t got = kChunk - s.avail_out;
    if (!take_output(out, chunk, got, max_bytes)) break;
    if (rc == LZMA_STREAM_END) break;
    if (rc != LZMA_OK) {
      *error = rc == LZMA_BUF_ERROR ? "xz data ends early" : "damaged xz data";
      break;
    }
  }
  lzma_end(&s);
}

void bunzip2(const std::string& raw, std::size_t max_bytes, FileBytes& out, std::string* error) {
  bz_stream b{};
  if (BZ2_bzDecompressInit(&b, 0, 0) != BZ_OK) {
    *error = "cannot start the bzip2 decoder";
    return;
  }
  b.next_in = const_cast<char*>(raw.data());
  b.avail_in = static_cast<unsigned>(raw.size());
  char chunk[kChunk];
  for (;;) {
    b.next_out = chunk;
    b.avail_out = kChunk;
    const int rc = BZ2_bzDecompress(&b);
    const std::size_t got = kChunk - b.avail_out;
    if (!take_output(out, chunk, got, max_bytes)) break;
    if (rc == BZ_STREAM_END) break;
    if (rc != BZ_OK) {
      *error = "damaged bzip2 data";
      break;
    }
    if (b.avail_in == 0 && got == 0) {
      *error = "bzip2 data ends early";
      break;
    }
  }
  BZ2_bzDecompressEnd(&b);
}

}  // namespace

FileBytes decompress_bytes(std::string&& raw, std::size_t max_bytes, std::string* error) {
  FileBytes out;
  if (format_of(raw) == Format::plain) {
    // A plain file is its own bytes: kept, not copied.
    out.cut = raw.size() > max_bytes;
    if (out.cut) raw.resize(max_bytes);
    out.bytes = std::move(raw);
    return out;
  }
  return decompress_bytes(static_cast<const std::string&>(raw), max_bytes, error);
}

FileBytes decompress_bytes(const std::string& raw, std::size_t max_bytes, std::string* error) {
  FileBytes out;
  switch (format_of(raw)) {
    case Format::gzip: gunzip(raw, max_bytes, out, error); break;
    case Format::xz: unxz(raw, max_bytes, out, error); break;
    case Format::bzip2: bunzip2(raw, max_bytes, out, error); break;
    case Format::plain:
      out.bytes = raw.substr(0, max_bytes);
      out.cut = raw.size() > max_bytes;
      break;
  }
  return out;
}

std::optional<FileBytes> read_info_file(const std::string& path, std::size_t max_bytes,
                                        std::string* error) {
  // O_NONBLOCK: a named pipe put where a manual should be does not hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    *error = "not a regular file";
    return std::nullopt;
  }
  // A compressed file is read up to the limit too: what it inflates to is bounded
  // again by the decoder.
  std::string raw;
  // Room for the whole file as it is now (it may still grow or shrink while read).
  raw.reserve(std::min(static_cast<std::size_t>(st.st_size), max_bytes) + 1);
  char chunk[kChunk];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    raw.append(chunk, static_cast<std::size_t>(n));
    if (raw.size() > max_bytes) break;
  }
  ::close(fd);
  return decompress_bytes(std::move(raw), max_bytes, error);
}

}  // namespace infoconv
