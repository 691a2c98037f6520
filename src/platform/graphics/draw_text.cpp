// DrawText: breaking text into lines and aligning them in a rectangle.
#include "platform/base/rect.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/text.h"

namespace platform {
namespace {

// Breaks text into lines, measures them and draws them aligned in a rectangle. The constructor of
// TextBlock strips the `&` marks into its own string and cuts that into lines; Width, Height and
// Draw then work from those lines. Measuring and drawing share ForEachStretch, so tabs take the
// same room in both. DrawText either stores the measured size in the rectangle or draws inside a
// saved device context.
constexpr std::size_t kNone = std::string::npos;

// m_lines holds views into m_text, so the text must not change once it has been split, and a copy
// of the block would still point into the original.
class TextBlock {
public:
    TextBlock(HDC dc, std::string_view text, int width, UINT format)
        : m_dc(dc), m_format(format), m_metrics(GetTextMetrics(dc)) {
        RemovePrefixes(text);
        std::string_view rest = m_text;
        // A final break adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
        while (!rest.empty()) {
            const std::size_t end = format & DT_SINGLELINE ? kNone : rest.find_first_of("\r\n");
            AddParagraph(rest.substr(0, end), width);
            rest.remove_prefix(end == kNone ? rest.size() : end + (rest.substr(end).starts_with("\r\n") ? 2 : 1));
        }
    }

    int LineHeight() const {
        return m_metrics.tmHeight + (m_format & DT_EXTERNALLEADING ? m_metrics.tmExternalLeading : 0);
    }
    int Height() const { return Clamp32(std::int64_t(LineHeight()) * std::max<int>(int(m_lines.size()), 1)); }

    int Width() const {
        int widest = 0;
        for (const std::string_view line : m_lines) widest = std::max(widest, WidthOf(line));
        return widest;
    }

    void Draw(const RECT& rect) const {
        // Lines follow each other down the device, whichever way the logical axis runs.
        const int down = (GetWindowExt(m_dc).cy < 0) == (GetViewportExt(m_dc).cy < 0) ? 1 : -1;
        int y = rect.top;
        // `down` makes the signs agree: in a height of 40, text of 10 is centred by (40 - 10) / 2
        // = 15, and on an upward axis by (-40 + 10) / 2 = -15.
        if ((m_format & DT_SINGLELINE) && (m_format & (DT_VCENTER | DT_BOTTOM)))
            y += (rect.Height() - down * Height()) / (m_format & DT_VCENTER ? 2 : 1);
        for (const std::string_view line : m_lines) {
            const int slack = m_format & (DT_CENTER | DT_RIGHT) ? rect.Width() - WidthOf(line) : 0;
            DrawLine(line, rect.left + (m_format & DT_CENTER ? slack / 2 : slack), y, down);
            y = Clamp32(std::int64_t(y) + down * LineHeight());
        }
    }

private:
    void RemovePrefixes(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The increment steps over the `&`, so the character after it is stored: "Save &As"
            // becomes "Save As" with mnemonic 5, "&&" becomes "&", and a lone `&` at the end
            // stays. The last mark wins.
            if (text[i] == '&' && !(m_format & DT_NOPREFIX) && i + 1 < text.size() && text[++i] != '&')
                m_mnemonic = m_text.size();
            m_text += text[i];
        }
    }

    /// A word that is too wide for a line of its own is not broken.
    void AddParagraph(std::string_view text, int width) {
        if ((m_format & DT_WORDBREAK) && !(m_format & DT_SINGLELINE)) {
            const auto endOfWord = [&text](std::size_t from) {
                return text.find(' ', text.find_first_not_of(' ', from));
            };
            // `end` closes the words accepted so far. With room for 5 characters, "aa bb cc"
            // accepts "aa", then "aa bb"; the third word does not fit, so "aa bb" is stored, the
            // space dropped and "cc" begins a new line.
            for (std::size_t end = endOfWord(0); end != kNone;) {
                const std::size_t word = text.find_first_not_of(' ', end);
                if (word == kNone) break;
                const std::size_t next = endOfWord(word);
                if (WidthOf(text.substr(0, next)) <= width) {
                    end = next;
                    continue;
                }
                m_lines.push_back(text.substr(0, end));
                text.remove_prefix(word);
                end = endOfWord(0);
            }
        }
        m_lines.push_back(text);
    }

    /// Calls `visit` with each stretch between tabs and its offset; returns the width of all.
    template <class Visit> int ForEachStretch(std::string_view line, Visit visit) const {
        constexpr int kCharactersPerTab = 8;
        const std::int64_t tabWidth = kCharactersPerTab * m_metrics.tmAveCharWidth;
        for (int x = 0;;) {
            const std::size_t tab = m_format & DT_EXPANDTABS ? line.find('\t') : kNone;
            visit(line.substr(0, tab), x);
            const std::int64_t end = std::int64_t(x) + GetTextExtent(m_dc, line.substr(0, tab)).cx;
            if (tab == kNone) return Clamp16(end);
            // Moves on even from a tab stop: with stops 40 apart, 35 goes to 40 and 40 goes to 80.
            x = Clamp16((end / tabWidth + 1) * tabWidth);
            line.remove_prefix(tab + 1);
        }
    }

    int WidthOf(std::string_view line) const {
        return ForEachStretch(line, [](std::string_view, int) {});
    }

    void DrawLine(std::string_view line, int x, int y, int down) const {
        ForEachStretch(line, [&](std::string_view stretch, int offset) { TextOut(m_dc, x + offset, y, stretch); });
        // For a mnemonic in an earlier line the unsigned difference wraps to a huge value, which
        // the size test rejects.
        const std::size_t mnemonic = m_mnemonic - (line.data() - m_text.data());
        if (m_mnemonic == kNone || mnemonic >= line.size()) return;
        // Takes in UTF-8 continuation bytes, so that the underline spans a whole character.
        std::size_t end = mnemonic + 1;
        while (end < line.size() && (line[end] & 0xC0) == 0x80) ++end;
        const int top = y + down * (m_metrics.tmAscent + 1);
        FillSolidRect(m_dc, {x + WidthOf(line.substr(0, mnemonic)), top, x + WidthOf(line.substr(0, end)), top + down},
                      GetTextColor(m_dc));
    }

    HDC m_dc;
    UINT m_format;
    TEXTMETRIC m_metrics;
    std::string m_text;
    std::size_t m_mnemonic = kNone;
    std::vector<std::string_view> m_lines;
};

} // namespace

int DrawText(HDC dc, std::string_view text, RECT& rect, UINT format) {
    if (!IsValidDC(dc)) return 0;
    const TextBlock block(dc, text, std::abs(rect.Width()), format);
    if (format & DT_CALCRECT) {
        rect = RectAt(rect.TopLeft(), {block.Width(), block.Height()});
    } else {
        // Must come before the changes to alignment and clipping, so that they end with this
        // block.
        const ScopedSaveDC saved(dc);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        if (!(format & DT_NOCLIP)) IntersectClipRect(dc, rect);
        block.Draw(rect);
    }
    return block.Height();
}

int DrawText(HDC dc, AnsiView text, RECT& rect, UINT format) {
    return DrawText(dc, ToUtf8(text), rect, format);
}

int DrawText(HDC dc, std::string_view text, const RECT& rect, UINT format) {
    // The size that DT_CALCRECT stores goes into the copy and is dropped; only the height comes
    // back.
    RECT copy = rect;
    return DrawText(dc, text, copy, format);
}

int DrawText(HDC dc, AnsiView text, const RECT& rect, UINT format) {
    return DrawText(dc, ToUtf8(text), rect, format);
}

} // namespace platform
