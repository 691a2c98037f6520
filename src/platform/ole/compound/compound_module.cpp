// The module that reads and writes compound files, through libgsf.
#include "platform/ole/compound_file.h"

#include <gsf/gsf.h>

#include <memory>

namespace platform {
namespace {

// Turns the bytes of a compound file into a CompoundFile and back, holding each libgsf object in
// an owner that drops its reference at the end of the scope. Read has ReadChild gather the streams
// one by one, and Write sends each through WriteChild into an output in memory. Callers reach both
// through the table that the exported function returns. A failure on the way gives no result
// rather than part of one.
struct Unreference {
    void operator()(void* object) const { g_object_unref(object); }
};
template <class T> using GObjectPtr = std::unique_ptr<T, Unreference>;

bool WriteChild(GsfOutfile* file, const std::string& name, ByteView contents) {
    const GObjectPtr<GsfOutput> child(gsf_outfile_new_child(file, name.c_str(), false));
    if (!child) return false;
    // An empty stream has no data to pass, so it skips the write but still becomes a child. The
    // close stands first in the return so that it runs even after a failed write.
    const bool written = contents.empty() || gsf_output_write(child.get(), contents.size(), contents.data());
    return gsf_output_close(child.get()) && written;
}

/// Storages inside the storage are passed over.
bool ReadChild(GsfInfile* file, int index, std::size_t fileSize, CompoundFile& compound) {
    const GObjectPtr<GsfInput> child(gsf_infile_child_by_index(file, index));
    const char* name = gsf_infile_name_by_index(file, index);
    // A stream cannot outgrow the file that holds it, so a damaged size is refused before memory
    // is set aside. The cast makes a negative size huge, which fails the same test.
    if (!child || !name || std::size_t(gsf_input_size(child.get())) > fileSize) return false;
    // libgsf counts -1 children for a plain stream, and zero or more for a storage.
    if (gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) return true;
    Bytes contents(gsf_input_size(child.get()));
    if (!contents.empty() && !gsf_input_read(child.get(), contents.size(), contents.data())) return false;
    compound.streams.emplace_back(name, std::move(contents));
    return true;
}

std::optional<CompoundFile> Read(ByteView bytes) {
    if (bytes.empty()) return std::nullopt;
    // The input borrows the caller's bytes, which must outlast it.
    const GObjectPtr<GsfInput> input(gsf_input_memory_new(bytes.data(), gsf_off_t(bytes.size()), false));
    const GObjectPtr<GsfInfile> file(gsf_infile_msole_new(input.get(), nullptr));
    if (!file) return std::nullopt;
    CompoundFile compound;
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(file.get()), compound.id.data());
    for (int index = 0; index < gsf_infile_num_children(file.get()); ++index)
        if (!ReadChild(file.get(), index, bytes.size(), compound)) return std::nullopt;
    return compound;
}

std::optional<Bytes> Write(const CompoundFile& compound) {
    const GObjectPtr<GsfOutput> output(gsf_output_memory_new());
    const GObjectPtr<GsfOutfile> file(gsf_outfile_msole_new(output.get()));
    bool written = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(file.get()), compound.id.data());
    for (const auto& [name, contents] : compound.streams) written = written && WriteChild(file.get(), name, contents);
    // The close completes the file, so it has to come before the output's bytes are read.
    if (!gsf_output_close(GSF_OUTPUT(file.get())) || !written) return std::nullopt;
    const BYTE* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(output.get()));
    return Bytes(bytes, bytes + gsf_output_size(output.get()));
}

constexpr CompoundFileProcs kProcs{Read, Write};

} // namespace
} // namespace platform

extern "C" __attribute__((visibility("default"))) const platform::CompoundFileProcs* QorCompoundFileProcs() {
    return &platform::kProcs;
}
