// A module's strings, artwork, texts and data, which are files under the shipped resources/<module> folder.
#pragma once

#include "platform/base/types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ResourceType { Bitmap, Cursor, Icon, Text, Data };

/// A number, for the file "<number>-<what it is>.*", or a name in any letter case, for the file "<name>.*".
struct ResourceName {
    ResourceName(int number) : key(std::to_string(number)) {}
    ResourceName(const char* name) : key(name) {}
    ResourceName(std::string_view name) : key(name) {}
    ResourceName(std::string name) : key(std::move(name)) {}
    template <class Id>
    requires std::is_enum_v<Id> ResourceName(Id id) : ResourceName(int(id)) {}

    std::string key;
};

/// The path of the resource's file.
std::optional<std::string> FindResource(HMODULE module, ResourceType type, const ResourceName& name);

std::optional<Bytes> LoadResourceData(HMODULE module, const ResourceName& name);
std::optional<std::string> LoadResourceText(HMODULE module, const ResourceName& name);

/// Adds the strings of a table's lines, `<id> <name> "<text>"`, to `strings`, a later line of an id replacing an
/// earlier one. The text takes C's escapes, and "\xNN" is the character of that code in Windows-1252.
void ReadStringTable(std::string_view text, std::map<StringId, std::string>& strings);

/// Empty when the module has no such string.
std::string LoadString(HMODULE module, StringId id);

} // namespace platform
