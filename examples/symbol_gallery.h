// A symbol of every kind, each in a cell of its own.
#pragma once

#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "qor/qorlib.h"
#include "qor/qorvm.h"

#include <cstring>

namespace gallery {

using platform::COLORREF, platform::CloseMetaFile, platform::CreateMetaFile, platform::DeleteMetaFile,
    platform::FillSolidRect, platform::HDC, platform::HIWORD, platform::HMETAFILE, platform::HS_DIAGCROSS,
    platform::LOWORD, platform::MemoryDC, platform::PS_SOLID, platform::RGB, platform::SetWindowExt, platform::kWhite;

// 32 cells, of which Everything fills 30. A 33rd symbol would land in a fifth row, where the sheet
// draws its second half, so kRows must grow with the symbols.
inline constexpr int kCell = 100, kColumns = 8, kRows = 4;
inline constexpr COLORREF kInk = RGB(30, 70, 140), kFill = RGB(255, 200, 90);

// Each symbol is made in the first cell.
inline constexpr QorRect kBox{18, 26, 82, 74};
inline constexpr QorPoint kZigzag[] = {{18, 76}, {36, 24}, {58, 72}, {82, 30}};
// The middle points are Bezier control points and lie outside the cell; the curve itself stays
// inside.
inline constexpr QorPoint kLoop[] = {{18, 70}, {30, -20}, {120, 90}, {60, 80}};
inline constexpr QorPoint kRing[] = {{20, 50}, {40, 26}, {80, 34}, {64, 76}, {20, 50}};

/// Keeps a symbol's slot locked.
class Slot {
public:
    // The upper half of the handle is the memory block and the lower half the offset of the slot
    // in it. The pointer is good only as long as this object lives.
    explicit Slot(SymbolHandle symbol)
        : m_block(HIWORD(symbol)),
          m_slot(reinterpret_cast<SymbolSlot*>(static_cast<char*>(VmLock(m_block)) + LOWORD(symbol))) {}
    // A copy would unlock the block a second time.
    Slot(const Slot&) = delete;
    ~Slot() { VmUnlock(m_block); }

    // Lets a Slot be passed straight to library calls that take a SymbolSlot pointer.
    operator SymbolSlot*() const { return m_slot; }
    SymbolSlot* operator->() const { return m_slot; }

private:
    // Must stay above m_slot: members are initialised in the order of declaration, and m_slot is
    // found by locking m_block.
    QorMemory m_block;
    SymbolSlot* m_slot;
};

/// Gradient 1 is linear and 2 is radial.
inline QorBool Gradients(QorDC, unsigned number, GradientParams* gradient) {
    *gradient = number == 1 ? GradientParams{0, 100, 100, 300} : GradientParams{1, 40, 40, 0};
    // Every number other than 1 has been given the radial gradient, so no request is turned down.
    return true;
}

// Builds the symbols in three layers: small makers for one shape, Styled and its relatives for the
// look, and Figures, Pictures and Texts for the collection. It only borrows the context, which
// must outlive the symbols. Whoever gets the list frees it.
struct Maker {
    HDC dc;
    ListContext context;

    // Hands back the handle it was given, so that calls can be nested around a maker.
    SymbolHandle Styled(SymbolHandle symbol, int penWidth = 0, uint8_t fill = SYM_FILL_SOLID) const {
        const Slot slot(symbol);
        slot->penColor = kInk;
        SETSYMBOLPEN(dc, slot, PS_SOLID, penWidth, penWidth, 0);
        SETSYMBOLFILL(slot, fill, kFill);
        SETSYMBOLBACKGROUND(slot, false, kWhite);
        return symbol;
    }

    SymbolHandle Box(uint8_t type, QorRect box = kBox) const { return CREATERECTSYM(dc, context, type, &box, 24); }
    SymbolHandle Arc(uint8_t type) const { return CREATEARCSYM(dc, context, type, &kBox, 90, 50, 40, 90); }
    SymbolHandle Parabola(uint8_t type) const { return CREATEPARABOLASYM(dc, context, type, 18, 72, 44, 24, 82, 66); }
    SymbolHandle Through(uint8_t type, std::span<const QorPoint> points) const {
        return CREATEPOLYGONSYM(dc, context, type, points.data(), int(points.size()));
    }
    // With SYM_ALIGN_CENTRE the x of 50 is the middle of the text, and so of the cell.
    SymbolHandle Label(const char* text, int height) const {
        return Styled(
            CREATELABELSYM(dc, context, 50, 38, text, std::strlen(text), 0, height, 0, QOR_BOLD, SYM_ALIGN_CENTRE));
    }

    // Members keep the order given. A composite gets members that are already styled, while the
    // closed and open groups get bare ones and are styled as a whole by the caller.
    SymbolHandle Group(uint8_t type, std::initializer_list<SymbolHandle> members) const {
        SymbolList list{};
        for (const SymbolHandle member : members) APPENDSYM(&list, member);
        return CREATECOMPOSITESYM(dc, context, type, 0, &list);
    }

    /// The content's place counts from the group's origin.
    SymbolHandle Clipped(uint8_t type, SymbolHandle content) const {
        // The ellipse is the shape that the content shows through. A content at (-4, -4), as in
        // Pictures, begins just above and to the left of the group's origin.
        const SymbolHandle group = Styled(Group(type, {Box(SYM_ELLIPSE)}), 0, SYM_FILL_NONE);
        // The temporary Slot holds its lock to the end of the statement, which is long enough for
        // the assignment.
        Slot(group)->group.content = content;
        return group;
    }

    SymbolHandle Arrow(SymbolHandle symbol) const {
        // Two different ends in one byte, the bar in the upper four bits and the arrow in the
        // lower, so a swap of the ends would be visible.
        SETSYMBOLENDSTYLES(dc, Slot(Styled(symbol, 2)), QOR_END_BAR * 16 + QOR_END_SOLID_ARROW, 4);
        return symbol;
    }

    SymbolHandle Dimension(int x1, int y1, int x2, int y2) const {
        const SymbolHandle line = Styled(CREATELINESYM(dc, context, x1, y1, x2, y2));
        SETSYMBOLENDSTYLES(dc, Slot(line), QOR_END_SOLID_ARROW * 16 + QOR_END_SOLID_ARROW, 7);
        SETSYMBOLDIMENSIONS(dc, Slot(line), 1, 1);
        return line;
    }

    SymbolHandle Bitmap(bool isVirtual, int x = 26, int y = 30) const {
        const MemoryDC picture(dc, 48, 40);
        FillSolidRect(picture, {0, 0, 48, 40}, RGB(120, 190, 230));
        // Off the centre on purpose of the picture's symmetry: a mirrored or turned copy looks
        // different from the first.
        FillSolidRect(picture, {4, 4, 28, 18}, RGB(220, 60, 40));
        // The symbol is made before `picture` is destroyed, so the bitmap is still there while the
        // library reads it.
        return Styled(isVirtual ? CREATEVBMSYM(dc, context, x, y, picture.Bitmap(), 0)
                                : CREATEBITMAPSYM(dc, context, x, y, picture.Bitmap(), true, true));
    }

    SymbolHandle Metafile() const {
        const HDC recorder = CreateMetaFile();
        // Gives the recording units of its own, 200 by 200. Shown in kBox, which is 64 by 48, the
        // circle becomes an ellipse.
        SetWindowExt(recorder, 200, 200);
        Ellipse(recorder, 0, 0, 200, 200);
        Rectangle(recorder, 60, 60, 140, 140);
        const HMETAFILE metafile = CloseMetaFile(recorder);
        const SymbolHandle symbol = CREATEMETAFILESYM(dc, context, &kBox, metafile);
        DeleteMetaFile(metafile);
        return symbol;
    }

    /// With a `bullet`, the block takes it over and shows it 3 units before the first line's indent of 20.
    SymbolHandle Text(uint8_t type, const char* text, SymbolHandle bullet = 0) const {
        // The right edge of 64 is the width of kBox, so the text wraps within the cell.
        const TextBlockStyle style{.rightEdge = 64, .font = {.height = 14}};
        const TextEditor editor = TXTBEGINEDIT({}, dc, dc, 0, 0, {}, VM_MOVEABLE, TXT_MEASURE_ONLY, 0, &style);
        TXTEDITMESSAGE(editor, TXM_APPEND, intptr_t(std::strlen(text)), reinterpret_cast<intptr_t>(text));
        if (bullet) {
            // The symbol must be added first, because the bullet refers to it by the number that
            // TXM_ADDSYMBOL returns.
            const TextBullet head{
                uint16_t(TXTEDITMESSAGE(editor, TXM_ADDSYMBOL, 0, intptr_t(bullet))), 3, TXT_BULLET_RIGHT, {}};
            TXTEDITMESSAGE(editor, TXM_SETLEFTINDENT, 20, 0);
            TXTEDITMESSAGE(editor, TXM_SETBULLET, -1, reinterpret_cast<intptr_t>(&head));
        }
        // From here on `block` is always the handle returned last. Each step takes the former one
        // and gives the one to go on with.
        QorMemory block = TXTFORMATBLOCK(dc, dc, TXTENDEDIT(editor, true), 0, nullptr);
        const SymbolHandle symbol = ALLOCSYM(context);
        const Slot slot(symbol);
        slot->type = type;
        slot->origin = {kBox.left, kBox.top};
        if (type == SYM_PATH_TEXT) {
            // Counted from the symbol's origin: with kBox at (18, 26) the arch runs from (18, 70)
            // to (82, 70).
            static constexpr QorPoint kArch[] = {{0, 44}, {10, 4}, {54, 4}, {64, 44}};
            // The slot gets the path in a memory block of its own, by number and with its count of
            // points, and the block is not released here.
            const QorMemory path = VmAlloc(VM_MOVEABLE, sizeof kArch);
            std::memcpy(VmLock(path), kArch, sizeof kArch);
            VmUnlock(path);
            slot->text.path = path.value;
            slot->text.pathCount = std::size(kArch);
            block = TXTBLOCKALONGBEZIER(dc, dc, block, 0, kArch, std::size(kArch), nullptr);
        }
        // Stands after the branch, since laying the text along the path replaces the block.
        slot->text.block = block.value;
        // Needs type, origin, text and path in place, so it follows them all.
        SETSYMBOLBOUNDS(symbol, dc);
        // Styled locks the block a second time while `slot` still holds it, and each lock is
        // released by its own Slot.
        return Styled(symbol);
    }

    // The order here is the order of the cells. A number added to SYM_FILL_SOLID picks a gradient
    // from Gradients, so the ellipse with 2 is radial and the rounded rectangle with 1 linear. The
    // hook must be set on the context before drawing.
    std::vector<SymbolHandle> Figures() const {
        return {
            Arrow(CREATELINESYM(dc, context, 22, 70, 76, 32)),
            Arrow(Arc(SYM_ARC)),
            Styled(Arc(SYM_REVERSE_ARC), 4),
            Styled(Arc(SYM_PIE)),
            Styled(Arc(SYM_CHORD), 3, SYM_FILL_HATCH + HS_DIAGCROSS),
            Styled(Box(SYM_ELLIPSE), 0, SYM_FILL_SOLID + 2),
            Styled(Box(SYM_RECTANGLE), 6, SYM_FILL_PATTERN + 21),
            Styled(Box(SYM_ROUND_RECT), 2, SYM_FILL_SOLID + 1),
            Styled(Through(SYM_POLYGON, kZigzag)),
            Styled(Through(SYM_POLYLINE, kZigzag), 5),
            Styled(Through(SYM_CURVE, kZigzag)),
            Styled(Through(SYM_CLOSED_CURVE, kRing), 0, SYM_FILL_PATTERN + 20),
            Arrow(Through(SYM_POLYBEZIER, kLoop)),
            Styled(Through(SYM_CLOSED_POLYBEZIER, kLoop)),
            Styled(Parabola(SYM_PARABOLA)),
            Styled(Parabola(SYM_CLOSED_PARABOLA)),
            Group(SYM_COMPOSITE, {Styled(Box(SYM_RECTANGLE, {20, 28, 56, 60}), 4), Styled(Arc(SYM_ARC))}),
            Styled(Group(SYM_CLOSED_GROUP, {Box(SYM_ROUND_RECT), Box(SYM_ELLIPSE, {28, 36, 56, 58})}), 2),
            Styled(Group(SYM_OPEN_GROUP, {Parabola(SYM_PARABOLA), CREATELINESYM(dc, context, 82, 66, 50, 76)}), 3),
            Clipped(SYM_TILED_GROUP, Styled(Box(SYM_ELLIPSE, {3, 3, 13, 13}))),
        };
    }

    std::vector<SymbolHandle> Pictures() const {
        return {Bitmap(false), Bitmap(true), Clipped(SYM_CLIPPED_GROUP, Bitmap(true, -4, -4)), Metafile()};
    }

    // These come after 20 figures and 4 pictures, so they start the fourth row.
    std::vector<SymbolHandle> Texts() const {
        return {Label("Label", 22),
                Label("Too small to be read at all, so a box", 3),
                Dimension(10, 50, 90, 50),
                Dimension(76, 84, 28, 20),
                Text(SYM_TEXT_BLOCK, "Text in three lines or so"),
                Text(SYM_PATH_TEXT, "Over the hill")};
    }

    /// Moves the symbols into their cells.
    static SymbolList LaidOut(std::initializer_list<std::vector<SymbolHandle>> kinds) {
        SymbolList all{};
        for (const auto& symbols : kinds) {
            for (const SymbolHandle symbol : symbols) {
                // A list of one, so that OFFSETLIST moves the new symbol and not those already
                // placed.
                SymbolList one{};
                APPENDSYM(&one, symbol);
                // The count before appending is the index of the new symbol: the 11th finds 10 and
                // moves by (10 % 8 * 100, 10 / 8 * 100) = (200, 100).
                OFFSETLIST(&one, all.count % kColumns * kCell, all.count / kColumns * kCell);
                APPENDLIST(&all, &one);
            }
        }
        return all;
    }

    // The caller owns the list and frees it with the context the Maker was given.
    SymbolList Everything() const { return LaidOut({Figures(), Pictures(), Texts()}); }
};

inline bool DrawList(const SymbolList& list, HDC dc) {
    // A result of 0 counts as the whole list drawn. The context travels as a plain number, because
    // visitors take an integer as their second argument.
    return EACHINORDER(DRAWSYM, list.first, dc.value) == 0;
}

} // namespace gallery
