// make_palettes SOURCES OUTPUT: turns the tables in resources/shapes into the built-in palette files.
#include "figure.h"
#include "files/records/palette_format.h"
#include "files/shapes/attributes.h"
#include "platform/system/files.h"
#include "table_file.h"

#include <iomanip>
#include <iostream>
#include <sstream>

using namespace platform;

namespace luma::tools {
namespace {

// The unit is whatever cellSize is measured in, and the palettes share this size and the column
// count, which is why Write sets both instead of the source tables.
constexpr SIZE kCellSize{40, 36};
constexpr int kColumns = 4;

struct Role {
    SnapType snapType;
    ShapeFlags flags;
};

// Both words are read as hexadecimal without needing a prefix, so "10" means 16. AllowStyling is
// added whatever the table says.
Role ReadRole(std::istream& words) {
    WORD snapWord = 0, flags = 0;
    words >> std::hex >> snapWord >> flags;
    return {SnapType::FromWord(snapWord), ShapeFlags::FromBits(flags) | ShapeFlag::AllowStyling};
}

// The word "none" still needs a colour to store: a fill of "none" becomes white with a hollow
// pattern, and a border of "none" becomes black with no line style.
ShapeStyle ReadLook(std::istream& words) {
    const auto color = [](const std::string& text, COLORREF none) { return text == "none" ? none : ParseColor(text); };
    std::string fill, accent, border;
    words >> fill >> accent >> border;
    return {
        .fill1 = color(fill, kWhite),
        .fill2 = color(accent, kWhite),
        .pattern = fill == "none" ? FillPattern::Hollow : FillPattern::Solid,
        .border = {color(border, kBlack), border == "none" ? LineStyle::None : LineStyle::Solid},
    };
}

// The entries are read in order and depend on earlier ones: a shape needs its role, its look and a
// palette to have been read before it. Palettes gather in memory, and Write turns them into files.
class PaletteMaker {
public:
    explicit PaletteMaker(const std::string& sources) : m_figures(ReadFigures(JoinPath(sources, "figures.txt"))) {
        for (const std::string& entry : ReadEntries(JoinPath(sources, "palettes.txt"))) {
            try {
                Read(entry);
            } catch (const std::logic_error&) {
                // A failed map lookup throws std::out_of_range and a bad number
                // std::invalid_argument. Both are logic errors, so this one handler attaches the
                // entry's text to either.
                throw std::runtime_error("cannot make sense of: " + entry);
            }
        }
    }

    void Write(const std::string& folder) {
        MakeFolder(folder);
        for (auto& [name, palette] : m_palettes) {
            palette.layout.cellSize = kCellSize;
            palette.layout.columns = kColumns;
            // The division rounds up, so a partly filled row counts: 9 entries give (9 + 3) / 4 =
            // 3 rows, and 8 give 2.
            palette.layout.rows = (int(palette.table.entries.size()) + kColumns - 1) / kColumns;
            const ScopedStream stream(StreamOpenMemory());
            // The palette is completed in memory first. If that fails, the file is not touched,
            // because the second half of the condition is skipped.
            if (!WritePalette(stream, palette) ||
                ReplaceFileContents(JoinPath(folder, name + ".lup"), StreamBytes(stream)) != FileError::None)
                throw std::runtime_error("cannot write " + name);
        }
    }

private:
    // A verb that is no keyword must be the number of a shape, so a misspelt keyword ends in
    // std::stoi throwing.
    void Read(const std::string& entry) {
        std::istringstream words(entry);
        std::string verb, name;
        words >> verb >> std::quoted(name);
        if (verb == "role")
            m_roles[name] = ReadRole(words);
        else if (verb == "look")
            m_looks[name] = ReadLook(words);
        else if (verb == "palette")
            StartPalette(name, words);
        else
            m_palettes.at(m_current).table.entries.push_back(ReadShape(std::stoi(verb), name, words));
    }

    void StartPalette(const std::string& name, std::istream& words) {
        int kind = 0;
        std::string title;
        words >> kind >> std::quoted(title);
        // The shapes that follow go to this palette until the next "palette" entry.
        m_current = name;
        m_palettes[name].title = ToAnsi(title);
        m_palettes[name].table.chartKind = {BYTE(kind)};
    }

    ShapeDef ReadShape(int id, const std::string& name, std::istream& words) const {
        ShapeDef def;
        std::string figure, role, look;
        words >> figure >> def.size.cx >> def.size.cy >> role >> look;
        def.name = ToAnsi(name);
        def.key.id = WORD(id);
        def.editSize = def.defaultSize = def.size;
        def.snapType = m_roles.at(role).snapType;
        def.flags = m_roles.at(role).flags;
        def.style = m_looks.at(look);
        def.fillOrder = FillOrderFlag::SetByUser;
        // This comes last because the figure is fitted to the size and style set above.
        ApplyFigure(m_figures.at(figure), def);
        return def;
    }

    Figures m_figures;
    std::map<std::string, Role> m_roles;
    std::map<std::string, ShapeStyle> m_looks;
    std::map<std::string, Palette> m_palettes;
    std::string m_current;
};

} // namespace
} // namespace luma::tools

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: make_palettes SOURCES OUTPUT");
    // The stream table must exist before Write opens its memory streams.
    if (!luma::InitStreamTable(1)) return EXIT_FAILURE;
    luma::tools::PaletteMaker(argv[1]).Write(argv[2]);
} catch (const std::exception& error) {
    std::cerr << "make_palettes: " << error.what() << '\n';
    return EXIT_FAILURE;
}
