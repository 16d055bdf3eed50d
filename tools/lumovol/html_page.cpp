// Writes a page of the web edition: the title rows in a header that stays at the top,
// the lines in a monospaced block, the keys at the foot.
#include "html_page.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/cp437.h"

namespace lumovol {
namespace {

// The glyph is a code page 437 byte and the result is UTF-8. Only the three characters that matter
// in element text are escaped; quotes can pass, because glyphs are never put into an attribute
// value.
std::string glyph_html(std::uint8_t glyph) {
  switch (glyph) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    default: return pc::utf8_encode(pc::cp437_to_unicode(glyph));
  }
}

// One line: highlight runs as spans, link runs as anchors around them. Blanks at the
// end of the line in the normal kind and outside a link are dropped, as they show nothing.
std::string line_html(const PageLine& line) {
  int shown = static_cast<int>(line.cells.size());
  while (shown > 0 && line.cells[shown - 1].glyph == ' ' && !line.cells[shown - 1].highlight) --shown;
  for (const CellLink& l : line.links)
    if (l.first < static_cast<int>(line.cells.size())) shown = std::max(shown, std::min(l.last + 1, static_cast<int>(line.cells.size())));

  std::string out;
  const CellLink* open_link = nullptr;
  bool open_highlight = false;
  // A link begins at its first glyph: the blanks that lead a menu line or an entry into
  // the reader's selection bar stay outside it, so its underline runs only under text.
  std::vector<int> first_glyphs;
  for (const CellLink& l : line.links) {
    int column = std::max(l.first, 0);
    while (column < l.last && column < shown && line.cells[column].glyph == ' ' && !line.cells[column].highlight)
      ++column;
    first_glyphs.push_back(column);
  }
  auto link_at = [&](int column) -> const CellLink* {
    for (std::size_t k = 0; k < line.links.size(); ++k)
      if (column >= first_glyphs[k] && column <= line.links[k].last) return &line.links[k];
    return nullptr;
  };
  for (int column = 0; column < shown; ++column) {
    const ScreenCell& cell = line.cells[column];
    const CellLink* link = link_at(column);
    if (link != open_link || cell.highlight != open_highlight) {
      if (open_highlight) out += "</span>";
      if (link != open_link) {
        if (open_link) out += open_link->href.empty() ? "</span>" : "</a>";
        if (link) {
          if (link->href.empty())
            out += "<span class=\"fn\" title=\"" + html_escape(link->note) + "\">";
          else
            out += "<a href=\"" + html_escape(link->href) + "\"" +
                   (link->note.empty() ? std::string() : " title=\"" + html_escape(link->note) + "\"") + ">";
        }
        open_link = link;
      }
      if (cell.highlight) out += "<span class=\"hl\">";
      open_highlight = cell.highlight;
    }
    out += glyph_html(cell.glyph);
  }
  if (open_highlight) out += "</span>";
  if (open_link) out += open_link->href.empty() ? "</span>" : "</a>";
  return out;
}

// Writes lines `from` up to but not including `to`, counted from 0. Anchors come from the index in
// the whole page, so with two title rows the header holds L1 and L2 and the main block starts at
// L3. An empty line still gets its span, which keeps its anchor reachable.
void lines_block(std::ostringstream& out, const Page& page, int from, int to) {
  out << "<pre>";
  for (int i = from; i < to; ++i)
    out << "<span class=\"l\" id=\"" << line_anchor(i + 1) << "\">" << line_html(page.lines[i]) << "</span>\n";
  out << "</pre>";
}

}  // namespace

// Goes byte by byte, which suits UTF-8 because the bytes of a multibyte character are never ASCII.
// Apply it once per text: a second pass would turn "&amp;" into "&amp;amp;".
std::string html_escape(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string line_anchor(int line_number) { return "L" + std::to_string(line_number); }

std::string page_html(const Page& page) {
  const int lines = static_cast<int>(page.lines.size());
  // A text shorter than its title rows goes wholly into the header, and main is then an empty
  // block. `title_rows` must not be negative, as `titles` is also the index where main starts.
  const int titles = std::min(page.title_rows, lines);
  std::ostringstream out;
  // The row count is handed to the shared style sheet as --title-rows, since it differs from page
  // to page.
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      << "<title>" << html_escape(page.title) << " - " << html_escape(page.site) << "</title>\n"
      << "<link rel=\"stylesheet\" href=\"" << STYLE_SHEET << "\">\n"
      << "</head>\n<body>\n<div class=\"screen\" style=\"--title-rows: " << titles << "\">\n";
  if (titles > 0) {
    out << "<header>";
    lines_block(out, page, 0, titles);
    out << "</header>\n";
  }
  out << "<main>";
  lines_block(out, page, titles, lines);
  out << "</main>\n<footer>\n";
  if (!page.foot.empty()) {
    out << "<pre class=\"keys\">";
    for (const FootEntry& e : page.foot) {
      // Padding comes before escaping so that columns line up as displayed. "<Q>" gets seven
      // blanks; its escaped form is nine characters long and would get just one. A key of ten or
      // more characters is not cut.
      std::string key = e.key;
      while (key.size() < 10) key += ' ';
      const std::string text = html_escape(key) + " " + html_escape(e.text);
      if (e.href.empty())
        out << "<span class=\"fn\">" << text << "</span>\n";
      else
        out << "<a href=\"" << html_escape(e.href) << "\">" << text << "</a>\n";
    }
    out << "</pre>\n";
  }
  out << "<p class=\"origin\">" << html_escape(page.origin) << "</p>\n</footer>\n</div>\n</body>\n</html>\n";
  return out.str();
}

std::string style_sheet(const ScreenColors& colors) {
  // A screen attribute holds both a text colour and a background; these two pick one half and give
  // it as CSS.
  auto fg = [](std::uint8_t a) { return css_color(foreground(a)); };
  auto bg = [](std::uint8_t a) { return css_color(background(a)); };
  std::ostringstream css;
  // The sticky header needs its own background, or lines scrolling beneath it would show through.
  // The scroll margin repeats the line height of 1.25: with three title rows a jump to an anchor
  // stops 3.75em below the top, clear of the header. Change both numbers together. Highlights
  // inside a hovered or focused link inherit, so the selection colours cover the whole link.
  css << "/* The LUMO reader's screen: colours from the library's colours file. */\n"
      << "html { background: " << css_color(colors.border()) << "; }\n"
      << "body { margin: 0; }\n"
      // 80 columns of a monospaced font fill at most the width of the viewport, so no
      // line needs horizontal scrolling on a narrow screen.
      << ".screen { box-sizing: content-box; width: 80ch; max-width: 100%; margin: 0 auto;"
      << " font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", Menlo, Consolas, monospace;"
      << " font-size: min(16px, 2vw); line-height: 1.25;"
      << " color: " << fg(colors.main()) << "; background: " << bg(colors.main()) << "; }\n"
      << "pre { margin: 0; font: inherit; white-space: pre; overflow-x: auto; }\n"
      << "header { position: sticky; top: 0; background: " << bg(colors.main()) << "; }\n"
      << ".l { display: inline; scroll-margin-top: calc(var(--title-rows) * 1.25em); }\n"
      << ".hl { color: " << fg(colors.highlight()) << "; background: " << bg(colors.highlight()) << "; }\n"
      << "a { color: inherit; text-decoration: underline dotted; }\n"
      << "a:hover, a:focus, a:target { color: " << fg(colors.select()) << "; background: "
      << bg(colors.select()) << "; outline: none; }\n"
      << "a:hover .hl, a:focus .hl { color: inherit; background: inherit; }\n"
      << ".fn { font-style: italic; }\n"
      << "footer { margin-top: 1.25em; padding-top: 0.5em; border-top: 1px solid " << fg(colors.main()) << "; }\n"
      << ".origin { margin: 0.5em 0 0; font-size: 0.8em; opacity: 0.8; }\n";
  return css.str();
}

}  // namespace lumovol
