// Memory and file streams, tagged records framed by tag and length, and the faults of a file's header.
#include "files/records/header_io.h"
#include "files/streams/tagged_record.h"
#include "main/scratch.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

TEST(Streams, TakeTheFirstFreeSlotUntilThereIsNone) {
    // A table of 513 slots is refused. The two slots asked for next are few enough for the third
    // open to fail.
    EXPECT_FALSE(InitStreamTable(513));
    ASSERT_TRUE(InitStreamTable(2));
    const StreamHandle first = StreamOpenMemory();
    EXPECT_EQ(first.value, 200);
    EXPECT_EQ(StreamOpenMemory().value, 201);
    EXPECT_FALSE(StreamOpenMemory());
    EXPECT_EQ(StreamLastError(), StreamError::NoFreeSlot);

    EXPECT_TRUE(StreamClose(first));
    EXPECT_EQ(StreamSeek(first, 0, SeekOrigin::Current).value_or(-1), -1);
    EXPECT_EQ(StreamLastError(), StreamError::BadHandle);
    // A freed slot gives out the same handle value again, so a handle kept after closing would
    // name whatever stream is opened next.
    EXPECT_EQ(StreamOpenMemory(), first);
}

TEST(Streams, MemoryGrowsAndSeeksOnlyWithinWhatItHolds) {
    const ScopedStream stream(StreamOpenMemory(Bytes{1, 2, 3}));
    ASSERT_EQ(StreamSeek(stream, 2), 2);
    // Writing at 2 replaces the last byte and appends one, so the stream holds four bytes and
    // stands at its end. From there even one step further is refused.
    ASSERT_TRUE(StreamWrite(stream, Bytes{8, 9}));
    EXPECT_EQ(StreamSeek(stream, 0, SeekOrigin::Current).value_or(-1), 4);
    EXPECT_FALSE(StreamSeek(stream, 1, SeekOrigin::Current));
    EXPECT_FALSE(StreamSeek(stream, -1));
    EXPECT_EQ(StreamTakeBytes(stream), (Bytes{1, 2, 8, 9}));
}

// A file is read ahead, and moves within what was read ahead stay in the program: the same steps on the same bytes
// must come out as they do in memory, across the read-ahead's edges and with writes in between.
TEST(Streams, FileReadsSeeksAndWritesAsMemoryDoes) {
    Bytes contents(10000);
    // The pattern repeats every 251 bytes, which does not line up with blocks sized by powers of
    // two: 4096 leaves a remainder of 80. Bytes taken from the wrong block therefore look
    // different.
    for (std::size_t index = 0; index < contents.size(); ++index) contents[index] = BYTE(index * 7 % 251);
    const std::string path = test::ScratchPath("stream.bin");
    {
        const ScopedStream file(StreamOpen(path, FileAccess::Create));
        ASSERT_TRUE(StreamWrite(file, contents));
    }
    // Runs a fixed list of steps and notes each outcome as a number, so that two kinds of stream
    // can be compared as plain lists.
    const auto transcript = [](StreamHandle stream) {
        std::vector<std::int64_t> seen;
        const auto read = [&](std::size_t count) {
            const auto bytes = StreamReadBytes(stream, count);
            // Packs the first and last byte into one number; a byte stays below 1000, so the two
            // cannot mix. After the opening read of 3 bytes, 0 and 14 give 14, followed by
            // position 3. A failed read gives -1.
            seen.push_back(bytes ? std::int64_t(bytes->front()) * 1000 + bytes->back() : -1);
            seen.push_back(StreamSeek(stream, 0, SeekOrigin::Current).value_or(-1));
        };
        const auto seek = [&](std::int64_t offset, SeekOrigin origin) {
            seen.push_back(StreamSeek(stream, offset, origin).value_or(-1));
            // The position is asked for again, so a refused seek that still moved the stream would
            // show.
            seen.push_back(StreamSeek(stream, 0, SeekOrigin::Current).value_or(-1));
        };
        read(3);
        seen.push_back(std::int64_t(PeekRecordTag(stream).value_or(RecordTag(0))));
        // Lands on 1 only if peeking at the tag left the position at 3.
        seek(-2, SeekOrigin::Current);
        read(5000);
        // A lock gives back what it read ahead, and stays where the reader stood.
        StreamForgetReadAhead(stream);
        read(2);
        StreamForgetReadAhead(stream);
        seek(-3, SeekOrigin::Current);
        read(1);
        seek(4097, SeekOrigin::Start);
        read(1);
        seek(10, SeekOrigin::Start);
        read(1);
        // The stream stands at 11, so this would lead before the start and is refused; the next
        // seek counts from 11 and reaches 3011.
        seek(-20, SeekOrigin::Current);
        seek(3000, SeekOrigin::Current);
        read(10);
        // The write has to land at 3021, where the reader stands, and not where the reading ahead
        // got to.
        seen.push_back(StreamWrite(stream, Bytes{1, 2, 3}));
        seek(-4, SeekOrigin::Current);
        // Covers 3020 to 3024: the byte before the three written ones and the byte after them are
        // what gets noted. The written bytes themselves are checked by the comparison of whole
        // contents at the end.
        read(5);
        seek(9990, SeekOrigin::Start);
        read(10);
        seek(-1, SeekOrigin::Current);
        read(1);
        // Written at the very end, so the stream grows from 10000 to 10002 bytes.
        seen.push_back(StreamWrite(stream, Bytes{4, 5}));
        StreamForgetReadAhead(stream);
        seek(-5, SeekOrigin::Current);
        read(5);
        // Nothing is left here, so this notes how a read at the end fails.
        read(1);
        return seen;
    };
    std::vector<std::int64_t> fromFile;
    {
        // The inner scope closes the file before its contents are read back from the path below.
        const ScopedStream file(StreamOpen(path, FileAccess::ReadWrite));
        fromFile = transcript(file);
    }
    const ScopedStream memory(StreamOpenMemory(contents));
    EXPECT_EQ(fromFile, transcript(memory));
    EXPECT_EQ(ReadFileContents(path), Bytes(StreamBytes(memory).begin(), StreamBytes(memory).end()));
}

TEST(TaggedRecords, AreFramedByTagAndLength) {
    const ScopedStream stream(StreamOpenMemory());
    ASSERT_TRUE(WriteTaggedRecord(stream, RecordTag::Object, Bytes{7, 8}));
    ASSERT_TRUE(WriteTaggedRecordLong(stream, RecordTag::MetafileLong, Bytes{9}));
    // 65536 is one more than the two length bytes can express. The refused record leaves nothing
    // behind, not even its tag, as the bytes below show: the length is stored low byte first, in
    // two bytes or, for the long form, in four.
    EXPECT_FALSE(WriteTaggedRecord(stream, RecordTag::Link, Bytes(0x10000)));
    EXPECT_EQ(StreamTakeBytes(stream), (Bytes{5, 2, 0, 7, 8, 74, 1, 0, 0, 0, 9}));
}

TEST(TaggedRecords, RefuseAnotherTagTooMuchAndTooLittle) {
    const auto read = [](Bytes bytes, std::size_t maxLength) {
        return ReadTaggedRecord(ScopedStream(StreamOpenMemory(std::move(bytes))), RecordTag::Object, maxLength);
    };
    EXPECT_EQ(read({5, 2, 0, 7, 8}, 2), (Bytes{7, 8}));
    // A limit of 0 means no limit here, unlike a buffer without room, which takes no data.
    EXPECT_EQ(read({5, 2, 0, 7, 8}, 0), (Bytes{7, 8}));
    EXPECT_FALSE(read({5, 2, 0, 7, 8}, 1));
    EXPECT_FALSE(read({6, 2, 0, 7, 8}, 2));
    EXPECT_FALSE(read({5, 2, 0, 7}, 2));

    // The length claims 4294967295 bytes while one follows, and no limit is passed, so the refusal
    // has to come from what the stream really holds.
    const ScopedStream huge(StreamOpenMemory(Bytes{74, 0xFF, 0xFF, 0xFF, 0xFF, 1}));
    EXPECT_FALSE(ReadTaggedRecordLong(huge, RecordTag::MetafileLong));
}

// A record read into a buffer is refused as one read into new bytes is, and leaves the stream at the same place.
TEST(TaggedRecords, AreReadIntoABufferAsIntoNewBytes) {
    // One stream with the size of the buffer offered to it. Empty data means a record of length 0
    // was read, while nullopt means a refusal; the position afterwards is checked in both cases.
    struct Case {
        Bytes stream;
        std::size_t room;
        std::optional<Bytes> data;
        std::int64_t after;
    };
    const Case cases[] = {
        {{5, 2, 0, 7, 8, 9}, 2, Bytes{7, 8}, 5}, // fills the buffer
        {{5, 1, 0, 7, 8}, 4, Bytes{7}, 4},       // the front of it
        {{5, 0, 0, 7}, 1, Bytes{}, 3},           // none of it
        {{5, 2, 0, 7, 8}, 1, std::nullopt, 3},   // too long: the tag and the length stay consumed
        {{5, 1, 0, 7}, 0, std::nullopt, 3},      // too long for no room at all
        {{6, 2, 0, 7, 8}, 2, std::nullopt, 1},   // another tag, which stays consumed
        {{5, 2, 0, 7}, 2, std::nullopt, 4},      // cut short
    };
    for (const Case& each : cases) {
        const ScopedStream stream(StreamOpenMemory(each.stream));
        // The filler differs from all data in the cases, so a byte counted as read but never
        // stored would show.
        Bytes buffer(each.room, 0xEE);
        const auto length = ReadTaggedRecordInto(stream, RecordTag::Object, buffer);
        const auto data =
            length ? std::optional(Bytes(buffer.begin(), buffer.begin() + std::ptrdiff_t(*length))) : std::nullopt;
        EXPECT_EQ(data, each.data) << "stream of " << each.stream.size() << " bytes, room for " << each.room;
        EXPECT_EQ(StreamSeek(stream, 0, SeekOrigin::Current), each.after);
    }
}

TEST(TaggedRecords, CanBeFoundBehindOthers) {
    // The data byte of the second record equals the tag searched for. Only skipping whole records
    // by their length reaches the real one, whose data is 4; a search byte by byte would stop too
    // early.
    const Bytes records{80, 0, 0, 81, 1, 0, 59, 59, 1, 0, 4};
    const auto find = [&](RecordTag tag, std::size_t length) {
        return ReadTaggedRecordSkipping(ScopedStream(StreamOpenMemory(records)), tag, length);
    };
    EXPECT_EQ(find(RecordTag::PrinterIdentity, 1), Bytes{4});
    // The record with this tag has length 1, so asking for 70 does not find it.
    EXPECT_FALSE(find(RecordTag::PrinterIdentity, 70));
    EXPECT_FALSE(find(RecordTag::Object, 0));
}

TEST(FileHeaders, NameEachFault) {
    FileHeader header;
    BuildFileHeader(header, FileKind::Chart, TemplateKind::Flow);
    // A chart is accepted where a template is expected, but not where a workspace is.
    EXPECT_FALSE(CheckFileHeader(header, FileKind::Template).Any());
    EXPECT_EQ(CheckFileHeader(header, FileKind::Workspace), HeaderFault::Kind);
    header.version = FormatVersion::Old;
    EXPECT_FALSE(CheckFileHeader(header, FileKind::Chart).Any());
    header.version = FormatVersion('2');
    header.signature[3] = '!';
    // Both faults are reported together; the check does not stop at the first one.
    EXPECT_EQ(CheckFileHeader(header, FileKind::Chart), (Flags{HeaderFault::Version, HeaderFault::Signature}));
}

} // namespace
} // namespace luma
