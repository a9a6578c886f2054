// Damage between frames: commands matched by owner and kind, compared, and checked for order.
#include "runtime/render_damage.h"

#include <algorithm>
#include <cstddef>

namespace glintory::rt {

namespace {

/// Which of `values` (all different) belong to one longest increasing subsequence.
std::vector<bool> longestIncreasing(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails;  // per length, the position of its smallest last value
    std::vector<std::ptrdiff_t> before(values.size(), -1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&](std::size_t t, std::size_t v) { return values[t] < v; });
        if (it != tails.begin()) before[i] = static_cast<std::ptrdiff_t>(*(it - 1));
        if (it == tails.end()) {
            tails.push_back(i);
        } else {
            *it = i;
        }
    }
    std::vector<bool> kept(values.size(), false);
    for (std::ptrdiff_t i = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); i >= 0;
         i = before[static_cast<std::size_t>(i)])
        kept[static_cast<std::size_t>(i)] = true;
    return kept;
}

}  // namespace

std::vector<RenderDamage::Listed> RenderDamage::identify(const RenderList& list) {
    std::vector<Listed> ids(list.size());
    std::vector<std::uint64_t> brackets;  // the open mask brackets, innermost last
    for (std::size_t i = 0; i < list.size(); ++i) {
        const RenderCommand& c = list[i];
        ids[i].key = c.owner ? c.owner << 3 | static_cast<std::uint64_t>(c.kind) : 0;
        ids[i].enclosing = brackets.empty() ? 0 : brackets.back();
        // A mask's own commands and the masked ones are told apart by the bracket's two halves.
        if (c.kind == RenderKind::BeginMask) {
            brackets.push_back(ids[i].key);
        } else if (c.kind == RenderKind::BeginMasked && !brackets.empty()) {
            brackets.back() = ids[i].key;
        } else if (c.kind == RenderKind::EndMasked && !brackets.empty()) {
            brackets.pop_back();
        }
    }
    return ids;
}

Damage RenderDamage::update(RenderList next) {
    std::vector<Listed> ids = identify(next);
    std::vector<Rect> bounds(next.size());
    for (std::size_t i = 0; i < next.size(); ++i)
        bounds[i] = bounds_(next[i]);

    Damage damage;
    auto add = [&damage](const Rect& r) {
        if (!r.empty()) damage.areas.push_back(r);
    };
    if (!primed_) {
        damage.everything = true;
    } else {
        // Most frames list the same objects in the same places: look a key up only when the
        // command at the same position is another one.
        index_.clear();
        bool indexed = false;
        auto previousOf = [&](std::size_t i) -> std::ptrdiff_t {
            if (ids[i].key == 0) return -1;
            if (i < currentIds_.size() && currentIds_[i].key == ids[i].key)
                return static_cast<std::ptrdiff_t>(i);
            if (!indexed) {
                for (std::size_t j = 0; j < currentIds_.size(); ++j)
                    if (currentIds_[j].key) index_.emplace(currentIds_[j].key, j);
                indexed = true;
            }
            auto it = index_.find(ids[i].key);
            return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
        };
        std::vector<bool> matched(current_.size(), false);
        std::vector<std::size_t> previousOrder, nextOrder;  // the unchanged commands
        for (std::size_t i = 0; i < next.size(); ++i) {
            std::ptrdiff_t found = previousOf(i);
            if (found < 0 || matched[static_cast<std::size_t>(found)]) {
                add(bounds[i]);
                continue;
            }
            auto j = static_cast<std::size_t>(found);
            matched[j] = true;
            if (!sameLook(next[i], current_[j]) || ids[i].enclosing != currentIds_[j].enclosing) {
                add(bounds[i]);
                add(currentBounds_[j]);
                continue;
            }
            previousOrder.push_back(j);
            nextOrder.push_back(i);
        }
        for (std::size_t j = 0; j < current_.size(); ++j)
            if (!matched[j]) add(currentBounds_[j]);
        // Commands that kept their looks but not their order relative to the others: those
        // outside the longest run still in order are drawn again where they stand.
        if (!std::is_sorted(previousOrder.begin(), previousOrder.end())) {
            std::vector<bool> kept = longestIncreasing(previousOrder);
            for (std::size_t k = 0; k < kept.size(); ++k)
                if (!kept[k]) add(bounds[nextOrder[k]]);
        }
    }
    current_ = std::move(next);
    currentBounds_ = std::move(bounds);
    currentIds_ = std::move(ids);
    primed_ = true;
    return damage;
}

void RenderDamage::reset() {
    primed_ = false;
    for (std::size_t i = 0; i < current_.size(); ++i)
        currentBounds_[i] = bounds_(current_[i]);
}

}  // namespace glintory::rt
