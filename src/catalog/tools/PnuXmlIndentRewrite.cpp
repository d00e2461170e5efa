// PnuXmlIndentRewrite.cpp — the byte scanner that rewrites a saved XML file indented, one element per line.
#include "catalog/tools/PnuXmlIndentRewrite.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "win/WinFile.h"

namespace {

constexpr std::size_t kOutputChunk = 1 << 18;

// The scanner stands on a '<' between steps; it copies tags as they are and drops tabs and
// line feeds from the text between them. Output goes to the sink in large pieces.
class IndentingCopier {
public:
  IndentingCopier(std::string_view input, const WinByteSink& sink) : m_p(input.data()), m_end(input.data() + input.size()), m_sink(sink) {
    m_out.reserve(kOutputChunk + 4096);
  }

  bool run();

private:
  struct Tag {
    std::string_view name;
    bool closing = false;
    bool special = false;
  };
  // One element being copied: its name once its start tag is written.
  struct Frame {
    int depth = 0;
    bool opened = false;
    bool wroteInside = false;  // a child element or a special tag since the start tag
    bool pending = false;      // a special tag begins a new line
    std::string_view name;
  };

  Tag peek() const;
  // Copies the tag at the scanner ('<' to its '>', quoted values skipped); whether it closes itself.
  bool copyTag();
  // A "<?", "<!--", "<![CDATA[" or "<!" tag up to its end.
  void copySpecial();
  // The text up to the next '<' (not consumed), without tabs and line feeds.
  void copyText();
  void lineStart(int depth);
  void put(std::string_view bytes) {
    m_out.append(bytes);
    if (m_out.size() >= kOutputChunk) flush();
  }
  void flush() {
    if (!m_out.empty() && m_ok) m_ok = m_sink(m_out.data(), m_out.size());
    m_out.clear();
  }
  void copyUpTo(const char* stop) {
    put(std::string_view(m_p, static_cast<std::size_t>(stop - m_p)));
    m_p = stop;
  }

  const char* m_p;
  const char* m_end;
  const WinByteSink& m_sink;
  std::string m_out;
  bool m_ok = true;
};

IndentingCopier::Tag IndentingCopier::peek() const {
  Tag tag;
  const char* q = m_p + 1;
  tag.closing = q < m_end && *q == '/';
  while (q < m_end && *q == '/') ++q;
  const char* start = q;
  while (q < m_end && *q != ' ' && *q != '>' && *q != '/' && *q != '\t' && *q != '\r' && *q != '\n') ++q;
  tag.name = std::string_view(start, static_cast<std::size_t>(q - start));
  tag.special = !tag.name.empty() && (tag.name.front() == '?' || tag.name.front() == '!');
  return tag;
}

bool IndentingCopier::copyTag() {
  const char* q = m_p + 1;
  char quote = 0;
  for (; q < m_end; ++q) {
    if (quote != 0) {
      if (*q == quote) quote = 0;
    } else if (*q == '"' || *q == '\'') {
      quote = *q;
    } else if (*q == '>') {
      break;
    }
  }
  const bool closes = q < m_end && q > m_p + 1 && q[-1] == '/';
  copyUpTo(q < m_end ? q + 1 : m_end);
  return closes;
}

void IndentingCopier::copySpecial() {
  const std::string_view rest(m_p, static_cast<std::size_t>(m_end - m_p));
  std::string_view terminator = ">";
  if (rest.starts_with("<!--")) terminator = "-->";
  else if (rest.starts_with("<![CDATA[")) terminator = "]]>";
  else if (rest.starts_with("<?")) terminator = "?>";
  std::size_t stop = std::string_view::npos;
  if (terminator == ">") {
    // A document type may hold an internal subset in brackets, with tags of its own.
    int brackets = 0;
    for (std::size_t i = 1; i < rest.size() && stop == std::string_view::npos; ++i) {
      if (rest[i] == '[') ++brackets;
      else if (rest[i] == ']') --brackets;
      else if (rest[i] == '>' && brackets <= 0) stop = i + 1;
    }
  } else {
    const std::size_t at = rest.find(terminator, 2);
    if (at != std::string_view::npos) stop = at + terminator.size();
  }
  copyUpTo(stop == std::string_view::npos ? m_end : m_p + stop);
}

void IndentingCopier::copyText() {
  const char* stop = static_cast<const char*>(std::memchr(m_p, '<', static_cast<std::size_t>(m_end - m_p)));
  if (stop == nullptr) stop = m_end;
  while (m_p < stop) {
    const char* run = m_p;
    while (run < stop && *run != '\t' && *run != '\n') ++run;
    copyUpTo(run);
    if (m_p < stop) ++m_p;
  }
}

void IndentingCopier::lineStart(int depth) {
  put("\n");
  for (int left = depth; left > 0;) {
    static constexpr char kBlanks[] = "                                                                ";
    const int n = left < 64 ? left : 64;
    put(std::string_view(kBlanks, static_cast<std::size_t>(n)));
    left -= n;
  }
}

bool IndentingCopier::run() {
  const char* first = static_cast<const char*>(std::memchr(m_p, '<', static_cast<std::size_t>(m_end - m_p)));
  if (first == nullptr) return false;
  m_p = first;
  std::vector<Frame> frames{Frame{}};
  while (m_p < m_end && m_ok) {
    // Tags after the document element are copied at the top level, each on a line of its own.
    if (frames.empty()) frames.push_back(Frame{0, false, false, true, {}});
    Frame& frame = frames.back();
    const Tag tag = peek();
    if (tag.special) {
      if (frame.pending) lineStart(frame.depth);
      else for (int i = 0; i < frame.depth; ++i) put(" ");
      copySpecial();
      copyText();
      frame.pending = true;
      frame.wroteInside = frame.opened;
      continue;
    }
    if (!frame.opened) {
      lineStart(frame.depth);
      const bool closes = copyTag();
      copyText();
      if (closes) {
        frames.pop_back();
        continue;
      }
      frame.opened = true;
      frame.pending = true;
      frame.name = tag.name;
      continue;
    }
    if (tag.closing) {
      // An end tag of another name (a damaged file) is copied where it stands.
      if (tag.name == frame.name) {
        if (frame.wroteInside) lineStart(frame.depth);
        copyTag();
        copyText();
        frames.pop_back();
      } else {
        copyTag();
        copyText();
      }
      continue;
    }
    frame.wroteInside = true;
    const int depth = frame.depth + 1;
    frames.push_back(Frame{depth, false, false, true, {}});
  }
  flush();
  return m_ok;
}

}  // namespace

bool rewriteXmlFileIndented(const EvRmCString& path) {
  if (path.isEmpty()) return false;
  if (winCopyFile(path, path + L".bak", false) != Win::eSuccess) return false;
  std::string bytes;
  if (winReadFile(path, bytes) != Win::eSuccess) return false;
  if (bytes.find('<') == std::string::npos) return false;
  bool copied = false;
  const Win::Status status = winWriteFile(path, [&](const WinByteSink& sink) {
    IndentingCopier copier(bytes, sink);
    copied = copier.run();
    return copied;
  });
  return status == Win::eSuccess && copied;
}
