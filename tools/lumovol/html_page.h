// One page of the web edition: a document's lines as cells with their links, its title
// rows, and the keys listed at its foot; and the style sheet every page shares.
#pragma once

#include <string>
#include <vector>

#include "screen_colors.h"
#include "screen_line.h"

namespace lumovol {

// A run of cells of one line that leads somewhere. Without an href it is shown as text,
// with `note` saying what it does (a function link) or why it leads nowhere.
struct CellLink {
  int first = 0;
  int last = 0;
  std::string href;
  std::string note;  // UTF-8
};

struct PageLine {
  std::vector<ScreenCell> cells;
  std::vector<CellLink> links;  // in column order, not overlapping
};

// One line of the foot: a key or label, and where it goes or what it does.
struct FootEntry {
  std::string key;   // "F3", "<Q>"
  std::string href;  // empty: text only
  std::string text;  // UTF-8
};

struct Page {
  std::string title;   // UTF-8, for the window's title
  std::string site;    // UTF-8, the library's name
  std::string origin;  // UTF-8: where the document comes from, "menu.vol: main-menu"
  int title_rows = 0;  // the leading lines that stay at the top
  std::vector<PageLine> lines;
  std::vector<FootEntry> foot;
};

inline constexpr const char* STYLE_SHEET = "lumo.css";

// The page as a complete HTML document. Every line has the anchor "L<number>",
// counting from 1 at the first line of the text.
std::string page_html(const Page& page);
// The shared style sheet: the reader's colours, an 80-column monospaced screen.
std::string style_sheet(const ScreenColors& colors);
// Text made safe inside HTML elements and attribute values.
std::string html_escape(const std::string& utf8);
std::string line_anchor(int line_number);

}  // namespace lumovol
