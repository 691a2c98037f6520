// Inside the layer only: the sheets of a print job, kept as vector drawing until the job is complete.
#pragma once

#include "platform/graphics/canvas.h"

#include <functional>
#include <string>

class QPagedPaintDevice;

namespace platform {

inline constexpr int kPrinterDpi = 300;

/// Paper cannot be read, so a raster operation is reduced to what it would do on white.
class PageCanvas final : public Canvas {
public:
    explicit PageCanvas(SIZE page) : m_page(page) {}

    QRegion Visible() override { return {0, 0, m_page.cx, m_page.cy}; }
    void Draw(const Figure& figure, const Ink& ink, const Clip& clip) override;
    void Fill(std::span<const RECT> blocks, const Paint& paint, RasterOp op, const Clip& clip) override;
    void Transfer(const RECT& target, const Picture& source, const Paint& paint, RasterOp op,
                  const Clip& clip) override;
    void Write(const GlyphLine& line, const Clip& clip) override;

    bool SheetIsBlank() const { return m_sheet.empty(); }
    bool HasSheets() const { return !m_finished.empty(); }
    void FinishSheet();
    void Discard();
    /// Paints the finished sheets on a device of the same resolution.
    [[nodiscard]] bool Print(QPagedPaintDevice& device) const;

private:
    struct Step {
        Clip clip;
        std::function<void(QPainter&)> paint;
    };

    void Add(const RECT& bounds, const Clip& clip, std::function<void(QPainter&)> paint);

    SIZE m_page;
    std::vector<Step> m_sheet;
    std::vector<std::vector<Step>> m_finished;
};

/// Asks the user which file to print `document` to (a path or a name; may be empty), offering its name with the
/// file's extension; empty when none is given. The file dialogs supply this.
std::string AskForPrintFile(std::string_view document);

} // namespace platform
