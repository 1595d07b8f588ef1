#pragma once

#include "text.h"

#include <optional>

namespace disposition {

struct RegEintrag {
    Text kennung;
    Text fuss_text;
    Text reg_text;
    Text listen_text;

    static constexpr int felder = 4;

    // 0 kennung, 1 fuss_text, 2 reg_text, 3 listen_text.
    Text& operator[](int index);
    const Text& operator[](int index) const;

    friend bool operator==(const RegEintrag&, const RegEintrag&) = default;
};

// Empty when the item holds fewer than two ";" from its third character on.
std::optional<RegEintrag> ZeileZerlegen(const Text& s);

// The same into e, reusing its texts' storage; false, with e untouched, when
// the item is rejected. For loops over whole files.
bool ZeileZerlegen(const Text& s, RegEintrag& e);

Text ZeileBilden(const RegEintrag& e);

inline const Text nicht_belegt = U"Nicht belegt";

}  // namespace disposition
