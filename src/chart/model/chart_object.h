// One object of a chart: a shape with its text, a line or a picture. The stored form is in files/records/object_record.
#pragma once

#include "chart/model/line_route.h"
#include "files/shapes/attributes.h"
#include "files/shapes/shape_key.h"
#include "layout/template/grid_types.h"
#include "platform/base/ansi.h"
#include "platform/base/flags.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace luma {

using platform::AnsiString, platform::BYTE, platform::Bytes, platform::COLORREF, platform::DWORD, platform::Flags,
    platform::POINT, platform::RECT, platform::WORD, platform::kBlack;

struct ChartObject;
struct ObjectIdTable;
struct RichTextEditor;

/// An object's slot in its chart's ObjectIdTable.
using ObjectId = int;
inline constexpr ObjectId kNoObject = -1;

enum class ObjectKind : BYTE { Shape = 0, Line = 1, Picture = 2 };

enum class ObjectFlag : BYTE {
    Floating = 0x01, ///< Free to be dragged. Most shapes have it, snapped or not.
    BoundedByDividers = 0x04,
    Unsnapped = 0x08,       ///< Waiting to be snapped again.
    SnapToPositions = 0x10, ///< Replacing the shape turns its grid-line sides into position sides.
    FreeLine = 0x20,        ///< A plain line of two points that is never routed.
    ManualTextColor = 0x40,
    Heading = 0x80,
};

enum class LockFlag : BYTE {
    Locked = 0x01,
    Hidden = 0x02,       ///< The temporary shape of a palette drag: neither drawn nor hit.
    AwaitingText = 0x04, ///< Shows no handles while its text is empty.
};

enum class SelectionFlag : BYTE {
    Selected = 0x01,
    KeepsColumn = 0x10, ///< A grid move leaves the object in its column.
    KeepsRow = 0x20,
};

/// The drawing order is sorted by this: the layer in the top two bits, the role below.
using DrawOrderKey = WORD;

enum class ShapeClass : BYTE { Plain = 0, TextLabel = 1, Heading = 2, Block = 0x20, FlatBlock = 0x21 };

/// How the text's colour follows the fill.
enum class AutoTextColor : WORD { None = 0, Complement = 1, BlackOrWhite = 2 };

enum class LaunchAttach : WORD { ChartName = 0x01, ShapeText = 0x04 };

/// Where on its line a label sits.
struct LabelPlace {
    int segment = 0;      ///< The index of the segment's end point.
    int alongSegment = 0; ///< Percent.
    int alongLine = 0;
};

struct Shape {
    /// In rcCells.bottom of a pyramid's shape: rcCells.left and top are the shape's own apex.
    static constexpr int kStoredApexMark = -20;
    static constexpr std::size_t kMaxNumberLength = 16;

    ShapeKey key;
    ShapeStyle style;
    ShapeClass bShapeClass = ShapeClass::Plain;

    RECT rcText;
    bool fTextSized = false; ///< A text object has a size of its own and wraps inside it.
    bool hasSecondText = false;
    bool skipFirstLine = false;
    AutoTextColor autoTextColor = AutoTextColor::None;

    AnsiString szShapeNumber;
    bool showNumber = false;

    /// Columns and rows from 0. For a shape bounded by dividers, the boundary numbers of those.
    RECT rcCells;
    /// The fine steps of each side within its cell. For a shape bounded by dividers, the ids of those.
    RECT finePos;
    int bDepth = 0; ///< The stacking level inside a cell.
    SnapType wSnapType;

    std::optional<std::string> linkPath;
    BYTE linkPrefixLength = 0; ///< How much of the link's folder the chart's own path shares.
    BYTE linkTailLength = 0;   ///< How much of the chart's own path follows that.
    std::optional<std::string> launchCommand;
    std::string launchDir;
    Flags<LaunchAttach> launchAttach;

    ChartObject* lpOwnerLine = nullptr; ///< The line that this text object labels.
    LabelPlace place;
};

enum class LineEndFlag : BYTE { AtLastPoint = 0x01, AtFirstPoint = 0x02 };

enum class CurveFlag : BYTE { Closed = 0x01, BezierPoints = 0x02 };

struct Line {
    POINT ptStart;
    POINT ptEnd;
    GridPos gridStart;
    GridPos gridEnd;
    ConnectionSide startSide = ConnectionSide::Centre;
    ConnectionSide endSide = ConnectionSide::Centre;

    /// The stored points. A line may count nPoints and store none, so index by lpPoints.size().
    std::vector<POINT> lpPoints;
    int nPoints = 0;

    ConnectorRouteKind lineKind = 0;  ///< As created.
    ConnectorRouteKind routeKind = 0; ///< In effect. Of a divider: its DividerGroup.
    BYTE bulge = 0;                   ///< Of a free curve: flags for its handles.
    Flags<CurveFlag> curveFlags;

    Stroke stroke;
    COLORREF bandOutline = kBlack;
    FillPattern bandPattern = FillPattern::Solid;
    LineEnd firstEnd;
    LineEnd lastEnd;
    Flags<LineEndFlag> endsShown;
    Flags<LineEndFlag> initialEndsShown;
    Effect bEffect;
    int nEffectDepth = 0;

    /// The line that was attached before this one at the same shape. For a divider, startLink is the next of its ring.
    ObjectId startLink = 0;
    ObjectId endLink = 0;
    ObjectId savedStartLink = 0; ///< While an undo snapshot is taken.
    ObjectId savedEndLink = 0;
    RECT rcGroupSpan;     ///< Of a divider group, kept on one of its lines.
    WORD createdMark = 0; ///< 1 in every line that the program makes; nothing reads it.
};

struct Picture {
    Bytes dib; ///< Header, colour table and bits; empty when there is no picture.
};

enum class WalkFlag : WORD { Visited = 0x01 };

/// All of an object but its place in a chart and its texts; this much can be copied. Of `shape`, `line` and `picture`
/// only the one that bKind names has a meaning.
struct ObjectFields {
    static constexpr std::size_t kStoredSize = 245;

    ObjectKind bKind = ObjectKind::Shape;
    ObjectId nId = 0;
    DWORD dwSerial = 0; ///< Larger for an object that was created later.
    RECT rcBounds;
    Flags<ObjectFlag> bFlags;
    Flags<LockFlag> bLock;
    Flags<SelectionFlag> bSelected;
    bool bMark = false; ///< Addresses a set of objects for one operation.
    Flags<WalkFlag> wWalkFlags;
    DrawOrderKey wDrawOrderKey = 0;
    DWORD dwOrderPos = 0; ///< From the back; set just before saving.

    /// A line: the objects at its first and last point. A shape: the last line that ends at it and the last that starts
    /// at it, or its partner when one is the text label of the other.
    ObjectId idStart = 0;
    ObjectId idEnd = 0;

    Shape shape;
    Line line;
    Picture picture;

    // Undo's own.
    int nUndoNumber = 0;
    int nUndoNumber2 = 0;
    BYTE savedOrderSelected = 0; ///< For To Front and To Back.
    BYTE undoScratch = 0;
    ObjectId savedIdStart = 0;
    ObjectId savedIdEnd = 0;
    BYTE savedSelected = 0;

    /// The record as it was read, so that its reserved bytes are written back.
    std::array<BYTE, kStoredSize> stored{};

    bool IsShape() const { return bKind == ObjectKind::Shape; }
    bool IsLine() const { return bKind == ObjectKind::Line; }
    bool IsPicture() const { return bKind == ObjectKind::Picture; }
    bool IsDefinedShape() const { return IsShape() && shape.key.id != 0; }
    bool IsTextObject() const { return IsShape() && shape.key.id == 0; }
    bool IsDivider() const { return IsLine() && Route::IsDivider(line.lineKind); }
    bool IsBandLine() const { return IsLine() && line.stroke.style == LineStyle::Band; }
    bool IsSelected() const { return bSelected.Any(); }
};

/// A new one is all zero, so its ids say "object 0" until its creator sets them to kNoObject.
struct ChartObject : ObjectFields {
    ChartObject();
    ChartObject(const ChartObject&) = delete;
    ChartObject& operator=(const ChartObject&) = delete;
    ~ChartObject();

    ObjectFields& Fields() { return *this; }
    const ObjectFields& Fields() const { return *this; }

    ChartObject* lpNext = nullptr; ///< In the chart's ring of objects.
    ChartObject* lpPrev = nullptr;
    ChartObject* lpOrderPrev = nullptr; ///< Drawn just before this one.
    ChartObject* lpOrderNext = nullptr;
    ObjectIdTable* idTable = nullptr;

    std::unique_ptr<RichTextEditor> lpEditor; ///< Shapes only.
    std::unique_ptr<RichTextEditor> lpSecondEditor;
};

/// Turns the ids by which objects refer to each other into objects.
struct ObjectIdTable {
    static constexpr int kMaxObjects = 1999;

    std::array<ChartObject*, kMaxObjects> slots{};
    int nIdSlots = 0; ///< One past the highest slot in use; it falls only when that slot is freed.

    /// Null for kNoObject, a free slot or an id out of range.
    ChartObject* Find(ObjectId id) const { return id >= 0 && id < kMaxObjects ? slots[id] : nullptr; }
};

/// The object with this id in the chart that `sibling` belongs to.
inline ChartObject* ObjectById(const ChartObject& sibling, ObjectId id) {
    return sibling.idTable ? sibling.idTable->Find(id) : nullptr;
}

} // namespace luma
