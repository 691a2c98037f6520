// What the options of a statement mean for shapes, lines and text.
#include "looks.h"

#include "text/format/text_toolbar.h"
#include "text/model/rich_text_editor.h"

using namespace platform;

namespace luma::tools {
namespace {

constexpr int kEffectDepth = 20;
// Text sizes are stored in hundredths of a point, so pt=18 becomes 1800.
constexpr int kHundredths = 100;

// Whatever the options leave out keeps its present value. The colour has a different name for
// borders and for lines, while "width" and "style" are common to both.
void ApplyStroke(const Options& options, const std::string& colorOption, Stroke& stroke) {
    using enum LineStyle;
    stroke.color = options.Color(colorOption).value_or(stroke.color);
    stroke.width = options.Number("width").value_or(stroke.width);
    stroke.style = options.Choice<LineStyle>("style", {{"solid", Solid}, {"dash", Dash}, {"dot", Dot}, {"band", Band}})
                       .value_or(stroke.style);
}

TextFormat FormatOf(const Chart& chart, const ChartObject& object, const Options& options) {
    TextFormat format = chart.settings.tfDefault;
    format.color = options.Color("color").value_or(PickTextColorForFill(object));
    format.size = options.Number("pt").value_or(format.size / kHundredths) * kHundredths;
    // Bold and italic are set either way, so text without these options is plain even if the
    // chart's default is not.
    format.style.Set(FontStyle::Bold, options.Has("bold"));
    format.style.Set(FontStyle::Italic, options.Has("italic"));
    return format;
}

} // namespace

// The shape arrives with the palette's style, and the options change just the parts they name.
void ApplyShapeOptions(const Options& options, Shape& shape) {
    using enum EffectCode;
    ShapeStyle& style = shape.style;
    style.fill1 = options.Color("fill").value_or(style.fill1);
    style.fill2 = options.Color("accent").value_or(style.fill2);
    style.pattern = FillPattern(options.Number("pattern").value_or(int(style.pattern)));
    ApplyStroke(options, "border", style.border);
    const auto effect = options.Choice<Effect>(
        "effect",
        {{"3d", {ExtrudeUpperRight}}, {"shadow", {ShadowLowerRight, EffectShade::Grey}}, {"plaque", {Plaque}}});
    // The depth goes with an effect named here; without one, the shape keeps its own effect and
    // depth.
    if (effect) {
        style.bEffect = *effect;
        style.nEffectDepth = kEffectDepth;
    }
    if (options.Has("date")) shape.wSnapType.snapClass = SnapType::kColumnHeadingClass;
    if (options.Has("link")) shape.linkPath = options.Word("link");
}

// The chart's settings act as the store: a value that is not given falls back on what the previous
// line left there. The options "end" and "end-size" affect the last end of the line.
void ApplyLineOptions(const Options& options, ChartSettings& settings) {
    ApplyStroke(options, "pen", settings.lineStroke);
    settings.lastEnd.shape = BYTE(options.Number("end").value_or(settings.lastEnd.shape));
    settings.lastEnd.size = BYTE(options.Number("end-size").value_or(settings.lastEnd.size));
}

void WriteText(const Chart& chart, ChartObject& object, const std::string& text, const Options& options) {
    using enum TextLayout;
    RichTextEditor& editor = *object.lpEditor;
    const auto alignment = options.Choice<TextLayoutWord>(
        "align", {{"left", {Left, Middle}}, {"centre", {Center, Middle}}, {"top-left", {Left, Top}}});
    if (alignment) {
        // The old alignment bits have to go first, or they would combine with the new ones, such
        // as Left with Center.
        editor.layout.Clear(kTextAlignmentBits);
        editor.layout.Set(*alignment);
    }
    editor.layout.Set(Opaque, options.Has("opaque"));
    // The flag records whether the colour was named or picked by FormatOf, and is cleared in the
    // second case.
    object.bFlags.Set(ObjectFlag::ManualTextColor, options.Has("color"));
    // The style is in place before the text goes in, so that the text is inserted with it.
    editor.insertionStyle = AddRichTextStyle(editor, FormatOf(chart, object, options));
    if (!SetRichText(editor, ToAnsi(text))) throw std::invalid_argument("the text is too long");
}

// A missing option means Centre, but an unknown word throws instead of falling back.
ConnectionSide SideOption(const Options& options, const std::string& name) {
    using enum ConnectionSide;
    return options.Choice<ConnectionSide>(name, {{"top", Top}, {"right", Right}, {"bottom", Bottom}, {"left", Left}})
        .value_or(Centre);
}

// Nothing is returned when the route is not named, which lets the caller use the chart's own
// connector kind.
std::optional<ConnectorRouteKind> RouteOption(const Options& options) {
    return options.Choice<ConnectorRouteKind>(
        "route", {{"straight", Route::Straight}, {"bow", Route::Bow}, {"column", Route::OrgStartsVertically}});
}

} // namespace luma::tools
