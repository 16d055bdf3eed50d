// Opening documents by docid or special name ("**name"), and the exit confirmation.
#pragma once

namespace lumo {

// name: a "**" special name, or else a pointer to a 64-byte docid.
int open_named_doc(const char* name);
int open_docid(const unsigned char* docid);  // open_named_doc of a docid
void exit_cmd();

}  // namespace lumo
