// The table behind a kind of 16-bit handle.
#pragma once

#include "platform/base/types.h"

#include <deque>
#include <memory>

namespace platform {

/// Owns objects and hands out handles to them. A freed handle is reused as late as possible, so that a stale one finds
/// nothing instead of a stranger. No handle is below `kFirst`: small numbers are free to mean something else.
template <class HandleType, class T> class HandleTable {
public:
    static constexpr std::size_t kFirst = 32;

    /// The null handle when the table is full.
    HandleType Add(std::unique_ptr<T> object) {
        std::size_t slot = m_slots.size();
        const bool canGrow = kFirst + slot < UINT16_MAX;
        if (canGrow && m_free.size() < kRestingSlots) {
            m_slots.emplace_back();
        } else if (!m_free.empty()) {
            slot = m_free.front();
            m_free.pop_front();
        } else {
            return {};
        }
        m_slots[slot] = std::move(object);
        return HandleType(WORD(kFirst + slot));
    }

    T* Find(HandleType handle) const {
        const std::size_t slot = handle.value - kFirst;
        return slot < m_slots.size() ? m_slots[slot].get() : nullptr;
    }

    /// Gives the object back; null for a stale handle.
    std::unique_ptr<T> Remove(HandleType handle) {
        if (!Find(handle)) return nullptr;
        m_free.push_back(WORD(handle.value - kFirst));
        return std::move(m_slots[handle.value - kFirst]);
    }

    std::size_t Count() const { return m_slots.size() - m_free.size(); }

    std::vector<HandleType> Handles() const {
        std::vector<HandleType> handles;
        for (std::size_t slot = 0; slot < m_slots.size(); ++slot)
            if (m_slots[slot]) handles.emplace_back(WORD(kFirst + slot));
        return handles;
    }

private:
    static constexpr std::size_t kRestingSlots = 4096;

    std::vector<std::unique_ptr<T>> m_slots;
    std::deque<WORD> m_free;
};

} // namespace platform
