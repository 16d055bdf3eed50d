// Loading the configuration: the entry document, key definitions, domains and their
// volumes, read once at start-up by the shared grammar (rules/config_grammar.h) into the
// reader's lists. Lists are built by pushing at the front, so a later definition in the
// file is found first.
#include "config/config_model.h"
#include "config/config_reader.h"
#include "config/config_state.h"
#include "rules/config_grammar.h"
#include "screen/fatal.h"

namespace lumo {

namespace {

template <typename T>
T* alloc_record() {
  return static_cast<T*>(xcalloc(1, sizeof(T)));
}

// The domain of documents outside any volume: plain files carry volume number 0.
void add_user_domain() {
  domain* user = alloc_record<domain>();
  user->name = xstrdup("user");
  user->entry = xstrdup("");
  volume* zero = alloc_record<volume>();
  zero->file = xstrdup("");
  zero->thisdomain = user;
  user->last_vol = zero;
  cfg->domains = user;
  cfg->volumes = zero;
}

keydef* keydef_add(keydef* list, const rules::config_key& line) {
  keydef* k = alloc_record<keydef>();
  k->key = line.key;
  k->doc = xstrdup(line.doc.c_str());
  k->next = list;
  return k;
}

void vol_add(domain* d, const rules::config_volume& line) {
  volume* v = alloc_record<volume>();
  v->thisdomain = d;
  v->number = line.number;
  v->file = xstrdup(line.file.c_str());
  v->nextindomain = d->last_vol;
  d->last_vol = v;
  v->next = cfg->volumes;
  cfg->volumes = v;
}

keydef* keydefs_of(const std::vector<rules::config_key>& lines) {
  keydef* list = nullptr;
  for (const rules::config_key& line : lines) list = keydef_add(list, line);
  return list;
}

void add_domain(const rules::config_domain& read) {
  domain* d = alloc_record<domain>();
  d->next = cfg->domains;
  cfg->domains = d;
  d->name = xstrdup(read.name.c_str());
  d->entry = xstrdup(read.entry.c_str());
  d->keys = keydefs_of(read.keys);
  for (const rules::config_volume& line : read.volumes) vol_add(d, line);
}

// The configuration's lines, as cfget reads them, for the grammar.
bool next_line(rules::config_line* line) {
  const int more = cfg_next_line();
  line->number = cfg_line_number;
  if (more) line->text = cfg_line;
  return more != 0;
}

// The first problem, as the reader has always reported it.
[[noreturn]] void report(const rules::config_problem& problem) {
  if (problem.kind == rules::config_problem::ENDS_EARLY) cfg_ends_early(problem.line);
  cfg_syntax_error(problem.line, problem.keyword.c_str(), problem.found.c_str());
}

}  // namespace

void cfg_load(const char* base_name) {
  cfg_open(base_name);
  cfg = alloc_record<config>();
  add_user_domain();
  const rules::config_model read = rules::read_configuration(next_line);
  if (read.problem) report(*read.problem);
  cfg->entry = xstrdup(read.entry.c_str());
  cfg->entry_landing = read.entry_landing;
  cfg->keys = keydefs_of(read.keys);
  for (const rules::config_domain& d : read.domains) add_domain(d);
  pc::dos_fclose(cfg_fp);
  cfg_fp = nullptr;
}

}  // namespace lumo
