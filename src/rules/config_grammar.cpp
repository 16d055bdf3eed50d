// The configuration's scanner and grammar, pulling lines from the source it is given.
#include "rules/config_grammar.h"

#include <cstdint>
#include <cstring>

namespace rules {
namespace {

char fold_case(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

const char* skip_blanks(const char* p) {
  while (*p == ' ') ++p;
  return p;
}

// The rest of a "startline" line as a line number: digits alone after blanks, 1 or
// more, that fit 32 bits; 0 for anything else.
std::uint32_t read_landing(const char* p) {
  p = skip_blanks(p);
  std::uint64_t line = 0;
  if (*p == '\0') return 0;
  for (; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 0;
    line = line * 10 + static_cast<std::uint64_t>(*p - '0');
    if (line > UINT32_MAX) return 0;
  }
  return static_cast<std::uint32_t>(line);
}

// The grammar, step by step. Each step returns false once the grammar has stopped;
// the stop is recorded in the model.
class Grammar {
 public:
  Grammar(const config_line_source& next, config_model& out) : next_(next), out_(out) {}

  void run() {
    if (!get("Config") || !expect("Config")) return;
    out_.after_config = at_;
    if (!get("entry") || !expect("entry")) return;
    out_.entry_line = line_.number;
    out_.entry = read_token(&at_);
    // Words after the entry's name are ignored. The line it opens at is given on a
    // "startline" line of its own right after it: anywhere else such a line stops the
    // grammar, so it means nothing to a configuration written without it.
    const std::string after_entry = "keydefs' or 'domain' or 'endconfig";
    if (!get(after_entry)) return;
    if (match("startline")) {
      out_.entry_landing = read_landing(at_);
      if (!get(after_entry)) return;
    }
    if (!keydefs_here(out_.keys, &out_.keydefs_line, "domain' or 'endconfig")) return;
    while (!match("endconfig"))
      if (!domain()) return;
  }

 private:
  // The next line; at the end of the file, the problem of what it was to hold and the
  // block the end leaves open.
  bool get(const std::string& wanted, const std::string& open_block = "", int opened_at = 0) {
    if (next_(&line_)) {
      at_ = line_.text.c_str();
      return true;
    }
    config_problem p;
    p.kind = config_problem::ENDS_EARLY;
    p.line = line_.number;
    p.wanted = wanted;
    p.open_block = open_block;
    p.opened_at = opened_at;
    out_.problem = p;
    return false;
  }

  bool match(const char* keyword) {
    const char* after = after_keyword(at_, keyword);
    if (after == nullptr) return false;
    at_ = after;
    return true;
  }

  bool expect(const char* keyword) {
    if (match(keyword)) return true;
    config_problem p;
    p.line = line_.number;
    p.keyword = keyword;
    p.found = at_;
    out_.problem = p;
    return false;
  }

  bool begins_with_number() const {
    const char* p = skip_blanks(at_);
    return *p >= '0' && *p <= '9';
  }

  // "keydefs" ... "endkeydefs" when the next line opens it; the line after the block
  // (or that same line) is current afterwards.
  bool optional_keydefs(std::vector<config_key>& keys, int* opened, const std::string& after) {
    return get("keydefs' or '" + after) && keydefs_here(keys, opened, after);
  }

  // A keydefs block when the line just read opens one, and the line after it read.
  bool keydefs_here(std::vector<config_key>& keys, int* opened, const std::string& after) {
    if (!match("keydefs")) return true;
    *opened = line_.number;
    for (;;) {
      if (!get("endkeydefs", "keydefs block", *opened)) return false;
      if (match("endkeydefs")) return get(after);
      config_key k;
      k.line = line_.number;
      k.whole_line = line_.text;
      k.begins_with_number = begins_with_number();
      k.key = read_number(&at_);
      k.doc = read_token(&at_);
      keys.push_back(k);
    }
  }

  bool domain() {
    if (!expect("domain")) return false;
    config_domain d;
    d.line = line_.number;
    d.name = read_token(&at_);
    if (!get("entry") || !expect("entry")) return false;
    d.entry_line = line_.number;
    d.entry = read_token(&at_);
    out_.domains.push_back(d);
    config_domain& current = out_.domains.back();
    if (!optional_keydefs(current.keys, &current.keydefs_line, "volumes")) return false;
    while (!match("enddomain")) {
      if (!expect("volumes")) return false;
      const int opened = line_.number;
      for (;;) {
        if (!get("endvolumes", "volumes block", opened)) return false;
        if (match("endvolumes")) break;
        config_volume v;
        v.line = line_.number;
        v.whole_line = line_.text;
        v.begins_with_number = begins_with_number();
        v.block_line = opened;
        v.number = read_number(&at_);
        v.file = read_token(&at_);
        current.volumes.push_back(v);
      }
      if (!get("volumes' or 'enddomain", "domain", current.line)) return false;
    }
    return get("domain' or 'endconfig");
  }

  const config_line_source& next_;
  config_model& out_;
  config_line line_;
  const char* at_ = "";
};

}  // namespace

bool starts_with_ci(const char* text, const char* prefix) {
  for (int i = 0; prefix[i] != '\0'; ++i) {
    if (fold_case(text[i]) != fold_case(prefix[i])) return false;
  }
  return true;
}

const char* after_keyword(const char* p, const char* keyword) {
  p = skip_blanks(p);
  return starts_with_ci(p, keyword) ? p + std::strlen(keyword) : nullptr;
}

std::uint16_t read_number(const char** p) {
  *p = skip_blanks(*p);
  std::uint16_t value = 0;
  while (**p >= '0' && **p <= '9') {
    value = static_cast<std::uint16_t>(value * 10 + (**p - '0'));
    ++*p;
  }
  return value;
}

std::string read_token(const char** p) {
  *p = skip_blanks(*p);
  char end = ' ';
  if (**p == '"') {
    end = '"';
    ++*p;
  }
  const char* start = *p;
  while (**p != '\0' && **p != end) ++*p;
  std::string token(start, static_cast<std::size_t>(*p - start));
  if (**p == end) ++*p;
  return token;
}

std::size_t trimmed_length(const char* line, std::size_t n) {
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) --n;
  while (n > 0 && line[n - 1] == ' ') --n;
  return n;
}

config_model read_configuration(const config_line_source& next_line) {
  config_model model;
  Grammar(next_line, model).run();
  return model;
}

}  // namespace rules
