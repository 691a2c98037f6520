// Lists lent from one fill to the next, so that a fill of a small polygon allocates nothing.
#pragma once

#include <memory>
#include <vector>

namespace gfx {

/// Lends a `Lists` kept from an earlier use, cleared, or a new one. Uses may nest, as a span procedure may fill again,
/// and each gets lists of its own. `Lists` has Clear(), and IsSmall() to say whether it is worth keeping.
template <class Lists> class Lent {
public:
    Lent() {
        auto& spares = Spares();
        if (spares.empty()) {
            m_lists = std::make_unique<Lists>();
            return;
        }
        m_lists = std::move(spares.back());
        spares.pop_back();
        m_lists->Clear();
    }
    ~Lent() {
        if (m_lists->IsSmall()) Spares().push_back(std::move(m_lists));
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

    Lists& operator*() const { return *m_lists; }
    Lists* operator->() const { return m_lists.get(); }

private:
    static std::vector<std::unique_ptr<Lists>>& Spares() {
        thread_local std::vector<std::unique_ptr<Lists>> spares;
        return spares;
    }

    std::unique_ptr<Lists> m_lists;
};

} // namespace gfx
