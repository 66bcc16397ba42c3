// Builds HELP.% from the readable help sources, given in order (the first page is the
// INDEX). A source is UTF-8 text:
//   @page Name      starts a page (its header names it)
//   @topic Name     a topic inside the page, at the line that follows
//   [Name]          a link: the name of a page or topic, shown in the link look
//   {text}          emphasis; ~text~ the second emphasis
//   \[ \] \{ \} \~ \\   the characters themselves
//   lines starting with "@#" are remarks and left out.
// The output: the header count, the page-length limit, the headers (name, offset, lines),
// then the pages in CP437 with CR LF lines, each ended by a form-feed line, and the END OF
// FILE header at the file's end. The tool refuses a link that names no header, a page of
// more than 600 lines, a line of more than 70 shown characters, more than 254 headers, two
// headers of one name, and a page that cannot be reached from the INDEX; and it reads its
// own output back with the program's reader, so every link must land on its header.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../cp437_source.h"
#include "help/find_topic.h"
#include "help/help_file.h"
#include "text/text_format.h"

namespace {

constexpr size_t kMaxShownChars = 70;
constexpr int kMaxHeaders = 254;

struct Line {
  std::string bytes;  // CP437 with the switches
  std::vector<std::string> links;
  std::string where;
};

struct Header {
  std::string name;
  bool page = false;
  int page_index = 0;  // the page it belongs to
  int line = 0;        // its first line within the page
  std::string where;
};

struct Page {
  std::vector<Line> lines;
};

bool Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

class Builder {
 public:
  bool Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, "cannot be read");
    std::string raw;
    for (int n = 1; std::getline(in, raw); ++n) {
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      const std::string where = std::string(path) + ":" + std::to_string(n);
      if (raw.rfind("@#", 0) == 0) continue;
      if (raw.rfind("@page ", 0) == 0 || raw.rfind("@topic ", 0) == 0) {
        if (!StartHeader(raw, where)) return false;
        continue;
      }
      if (pages_.empty()) {
        if (raw.find_first_not_of(' ') == std::string::npos) continue;
        return Fail(where, "text before the first @page");
      }
      if (!AddLine(raw, where)) return false;
    }
    return true;
  }

  bool Check() {
    if (pages_.empty()) return Fail("help", "no pages");
    if (kvx::UpperCase(headers_.front().name) != "INDEX") return Fail(headers_.front().where, "the first page must be the INDEX");
    if (static_cast<int>(headers_.size()) > kMaxHeaders) return Fail("help", "more than 254 headers");
    for (size_t i = 0; i < headers_.size(); ++i) {
      const Header& h = headers_[i];
      if (!h.page && h.line >= static_cast<int>(pages_[static_cast<size_t>(h.page_index)].lines.size()))
        return Fail(h.where, "a topic needs a line after it");
    }
    for (const Page& p : pages_)
      if (p.lines.size() > static_cast<size_t>(kvx::kMaxHelpPageLines)) return Fail(p.lines.front().where, "page over 600 lines");
    // Every page is reached from the INDEX by its links.
    std::set<int> reached{0};
    std::vector<int> todo{0};
    while (!todo.empty()) {
      const int p = todo.back();
      todo.pop_back();
      for (const Line& l : pages_[static_cast<size_t>(p)].lines) {
        for (const std::string& link : l.links) {
          const auto it = byName_.find(kvx::UpperCase(link));
          if (it == byName_.end()) return Fail(l.where, "the link [" + link + "] names no header");
          const int target = headers_[static_cast<size_t>(it->second)].page_index;
          if (reached.insert(target).second) todo.push_back(target);
        }
      }
    }
    for (const Header& h : headers_)
      if (h.page && !reached.count(h.page_index)) return Fail(h.where, "the page \"" + h.name + "\" cannot be reached from the INDEX");
    return true;
  }

  std::string Write() const {
    // The body first, with each page's and line's offset from the body's start.
    std::string body;
    std::vector<std::vector<size_t>> lineOffsets(pages_.size());
    int maxLines = 0;
    for (size_t p = 0; p < pages_.size(); ++p) {
      for (const Line& l : pages_[p].lines) {
        lineOffsets[p].push_back(body.size());
        body += l.bytes + "\r\n";
      }
      if (pages_[p].lines.empty()) lineOffsets[p].push_back(body.size());
      body += "\x0C\r\n";
      maxLines = std::max(maxLines, static_cast<int>(pages_[p].lines.size()));
    }
    // The header block's length depends on the offsets it holds: settle it.
    size_t headLength = 0;
    std::string head;
    for (;;) {
      head = std::to_string(headers_.size() + 1) + "\r\n" + std::to_string(maxLines) + "\r\n";
      for (const Header& h : headers_) {
        const auto& offs = lineOffsets[static_cast<size_t>(h.page_index)];
        const size_t at = offs[static_cast<size_t>(h.page ? 0 : h.line)];
        const size_t lines = h.page ? pages_[static_cast<size_t>(h.page_index)].lines.size() : 0;
        head += Cp(h.name) + (h.page ? "\x14" : "") + "\r\n" + std::to_string(headLength + at) + "\r\n" +
                std::to_string(lines) + "\r\n";
      }
      head += std::string(kvx::kEndOfFileHeader) + "\r\n" + std::to_string(headLength + body.size()) + "\r\n0\r\n";
      if (head.size() == headLength) break;
      headLength = head.size();
    }
    return head + body;
  }

  // Reads the file back as the program does: every link must lead to its own header.
  bool Verify(const std::string& file) const {
    kvx::HelpFile parsed;
    if (kvx::ParseHelpFile(file, &parsed) != kvx::HelpLoad::kOk) return Fail("help", "the program's reader refuses the output");
    for (const Page& p : pages_) {
      for (const Line& l : p.lines) {
        for (const std::string& link : l.links) {
          const kvx::TopicPlace place = kvx::FindTopic(parsed, Cp(link), -1);
          if (!place.Found() || parsed.headers[static_cast<size_t>(place.topic)].Bare() != kvx::UpperCase(Cp(link)))
            return Fail(l.where, "the link [" + link + "] leads to another header first: put its header earlier or rename it");
        }
      }
    }
    return true;
  }

 private:
  static std::string Cp(const std::string& utf8) {
    std::string out;
    size_t bad = 0;
    kvx::Utf8LineToCp437(utf8, &out, &bad);
    return out;
  }

  bool StartHeader(const std::string& raw, const std::string& where) {
    const bool page = raw[1] == 'p';
    std::string name = raw.substr(page ? 6 : 7);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::string cp;
    size_t bad = 0;
    if (name.empty() || !kvx::Utf8LineToCp437(name, &cp, &bad)) return Fail(where, "bad header name");
    if (cp.size() > kvx::kMaxHelpNameLength) return Fail(where, "header name over 80 characters");
    if (!byName_.emplace(kvx::UpperCase(name), static_cast<int>(headers_.size())).second) return Fail(where, "a second header named " + name);
    if (page) pages_.emplace_back();
    if (pages_.empty()) return Fail(where, "a topic before the first @page");
    Header h;
    h.name = name;
    h.page = page;
    h.page_index = static_cast<int>(pages_.size()) - 1;
    h.line = static_cast<int>(pages_.back().lines.size());
    h.where = where;
    headers_.push_back(h);
    return true;
  }

  bool AddLine(const std::string& raw, const std::string& where) {
    std::string text;
    size_t bad = 0;
    if (!kvx::Utf8LineToCp437(raw, &text, &bad)) return Fail(where, "character " + std::to_string(bad + 1) + " has no CP437 form");
    Line line;
    line.where = where;
    std::string link;
    bool inLink = false, inEmph = false, inEmph3 = false;
    size_t shown = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c == '\\' && i + 1 < text.size() && std::string("[]{}~\\").find(text[i + 1]) != std::string::npos) {
        c = text[++i];
      } else if (c == '[' || c == ']') {
        if ((c == '[') == inLink || inEmph || inEmph3) return Fail(where, "unbalanced or nested [ ]");
        inLink = c == '[';
        if (!inLink) {
          if (link.empty()) return Fail(where, "an empty link");
          line.links.push_back(Utf8Of(link));
          link.clear();
        }
        line.bytes.push_back('\x01');
        continue;
      } else if (c == '{' || c == '}') {
        if ((c == '{') == inEmph || inLink || inEmph3) return Fail(where, "unbalanced or nested { }");
        inEmph = c == '{';
        line.bytes.push_back('\x02');
        continue;
      } else if (c == '~') {
        if (inLink || inEmph) return Fail(where, "nested ~");
        inEmph3 = !inEmph3;
        line.bytes.push_back('\x03');
        continue;
      }
      if (inLink) link.push_back(c);
      line.bytes.push_back(c);
      ++shown;
    }
    if (inLink || inEmph || inEmph3) return Fail(where, "a link or an emphasis runs past the line's end");
    while (!line.bytes.empty() && line.bytes.back() == ' ') line.bytes.pop_back();
    if (shown > kMaxShownChars) return Fail(where, "line of " + std::to_string(shown) + " characters (at most 70)");
    pages_.back().lines.push_back(std::move(line));
    return true;
  }

  // The link's name as written: link texts are matched on their UTF-8 form.
  static std::string Utf8Of(const std::string& cp437) {
    std::string out;
    for (unsigned char c : cp437) kvx::AppendUtf8(kvx::Cp437ToUnicode(c), out);
    return out;
  }

  std::vector<Page> pages_;
  std::vector<Header> headers_;
  std::map<std::string, int> byName_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_help OUTPUT SOURCE...\n";
    return 2;
  }
  Builder b;
  for (int i = 2; i < argc; ++i)
    if (!b.Read(argv[i])) return 1;
  if (!b.Check()) return 1;
  const std::string file = b.Write();
  if (!b.Verify(file)) return 1;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << file;
  if (!out.flush()) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
