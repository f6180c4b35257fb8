#include "platform/render/RightToLeftLines.h"

#include <algorithm>
#include <vector>

namespace sky {
namespace {

// Decodes the code point at s[i] and moves i past it; a malformed byte is
// read as itself, which is neither Latin nor right to left.
char32_t Next(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (size == 1 || i + size > s.size()) {
    ++i;
    return lead;
  }
  char32_t c = lead & (0x7F >> size);
  for (std::size_t k = 1; k < size; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += size;
  return c;
}

bool IsRightToLeft(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsLatinLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

enum class WordKind { RightToLeft, Latin, Other };

WordKind KindOf(std::string_view word) {
  bool latin = false;
  for (std::size_t i = 0; i < word.size();) {
    char32_t c = Next(word, i);
    if (IsRightToLeft(c)) return WordKind::RightToLeft;
    if (IsLatinLetter(c)) latin = true;
  }
  return latin ? WordKind::Latin : WordKind::Other;
}

void BreakLine(std::string_view line, int maxWidth, const std::function<int(std::string_view)>& width,
               std::string& out) {
  std::vector<std::string_view> words;  // in display order, left to right
  for (std::size_t start = 0;;) {
    std::size_t space = line.find(' ', start);
    words.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  // Reading order: the words from right to left, except that a run of Latin
  // words (with the numbers after them, as in "Skyswing 2") reads left to
  // right inside the label.
  std::vector<std::size_t> reading;
  reading.reserve(words.size());
  std::size_t unitEnd = words.size();
  while (unitEnd > 0) {
    std::size_t unitStart = unitEnd - 1;
    if (KindOf(words[unitStart]) != WordKind::RightToLeft) {
      // Walk left to the first Latin word of the run this word ends.
      std::size_t first = unitEnd;
      for (std::size_t k = unitEnd; k-- > 0;) {
        WordKind kind = KindOf(words[k]);
        if (kind == WordKind::RightToLeft) break;
        if (kind == WordKind::Latin) first = k;
      }
      if (first < unitEnd) unitStart = first;
    }
    for (std::size_t k = unitStart; k < unitEnd; ++k) reading.push_back(k);
    unitEnd = unitStart;
  }

  // Fill lines in reading order; each line is its words in display order.
  std::vector<std::size_t> current;
  std::string shown;
  auto layout = [&](const std::vector<std::size_t>& indices) {
    std::vector<std::size_t> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    shown.clear();
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      if (k) shown += ' ';
      shown += words[sorted[k]];
    }
    return shown;
  };
  bool firstLine = true;
  auto emit = [&] {
    if (!firstLine) out += '\n';
    firstLine = false;
    out += layout(current);
  };
  for (std::size_t index : reading) {
    current.push_back(index);
    if (current.size() > 1 && width(layout(current)) > maxWidth) {
      current.pop_back();
      emit();
      current.assign(1, index);
    }
  }
  emit();
}

}  // namespace

bool HasRightToLeft(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    if (IsRightToLeft(Next(utf8, i))) return true;
  }
  return false;
}

std::string BreakRightToLeftLines(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& width) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (HasRightToLeft(line) && width(line) > maxWidth) {
      BreakLine(line, maxWidth, width, out);
    } else {
      out += line;
    }
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace sky
