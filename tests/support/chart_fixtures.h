// Pieces of the program's own files assembled by hand from their tables, for the tests of more than one format.
#pragma once

#include "files/streams/tagged_record.h"
#include "support/record_bytes.h"

namespace test {

inline StoredBytes Framed(luma::RecordTag tag, const StoredBytes& data) {
    return Tagged(std::uint8_t(tag), data);
}

/// The records of a text of one style, red, in font 0: "Hi" and a paragraph end in a frame of 10, 20, 110, 60, with
/// the "i" selected.
inline StoredBytes TextRecords() {
    using luma::RecordTag;
    const StoredBytes editor = RecordBytes(108, {
                                                    {0, U16(0x9201)},             // first stamp word
                                                    {2, U16(0x0630)},             // second stamp word
                                                    {6, U32(0x0012)},             // layout: centred, top
                                                    {10, Words(10, 20, 110, 60)}, // frame
                                                    {18, U32(0x00C0FFEE)},        // background
                                                    {46, U16(0)},                 // insertion style
                                                    {62, U16(2)},                 // caret position
                                                    {84, U16(3)},                 // inset
                                                    {86, Words(1, 2)},            // selection: "i"
                                                    {94, U16(1)},                 //   shown
                                                });
    const StoredBytes styles = Joined({U16(1),                         // the number of styles
                                       U16(1), U16(1), U16(0), U32(0), // capacity, count, default style
                                       U16(0), U32(0x000000FF)});      // style 0: font 0, red
    // A cell is a character code, a width and a style.
    const auto cell = [](int code, int width) { return Joined({U16(code), I16(width), U16(0)}); };
    const StoredBytes cells = Joined({U16(3),                              // the number of cells
                                      U16(3), U16(3), RecordBytes(12, {}), // capacity, count, no undo
                                      cell('H', 7), cell('i', 3), cell(13, 0)});
    return Joined({Framed(RecordTag::TextEditorSize, U16(108)), Framed(RecordTag::TextEditor, editor),
                   Framed(RecordTag::TextStylesSize, U16(18)), Framed(RecordTag::TextStyles, styles),
                   Framed(RecordTag::TextCellsSize, U16(36)), Framed(RecordTag::TextCells, cells)});
}

/// A text-style table of one entry, Times New Roman at 12 points in bold, measured on the printer named. Its widths
/// are those that the cells of TextRecords give.
inline StoredBytes FontTableRecords(std::string_view device = "Office Laser", std::string_view driver = "PCL5") {
    using luma::RecordTag;
    const StoredBytes printer = RecordBytes(70, {{0, Chars(device, 33)}, {33, Chars(driver, 33)}});
    const StoredBytes entry = RecordBytes(644, {
                                                   {0, Chars("Times New Roman", 32)},  // format: face
                                                   {32, U16(1200)},                    //   size
                                                   {34, U8(0x01)},                     //   bold
                                                   {35, U32(0x00332211)},              //   colour
                                                   {51, I16(-50)},                     // font: height
                                                   {59, I16(700)},                     //   weight
                                                   {69, Chars("Times New Roman", 32)}, //   face
                                                   {101, I16(52)},                     // metrics: height
                                                   {103, I16(41)},                     //   ascent
                                                   {132 + 2 * 'A', I16(31)},           // widths of A, H and i
                                                   {132 + 2 * 'H', I16(7)},            //
                                                   {132 + 2 * 'i', I16(3)},            //
                                                   {132 + 2 * 255, I16(29)},           // width of the last code
                                               });
    const StoredBytes header = Joined({U16(1), U16(1), U16(1), U16(0), U16(0)}); // entries, capacity, count
    return Joined({Framed(RecordTag::PrinterIdentity, printer), Framed(RecordTag::FontTableHeaderSize, U16(10)),
                   Framed(RecordTag::FontTableHeader, header), Framed(RecordTag::FontEntrySize, U16(644)),
                   Framed(RecordTag::FontEntry, entry)});
}

} // namespace test
