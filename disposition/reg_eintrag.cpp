#include "reg_eintrag.h"

namespace disposition {

Text& RegEintrag::operator[](int index)
{
    switch (index) {
    case 0: return kennung;
    case 1: return fuss_text;
    case 2: return reg_text;
    default: return listen_text;
    }
}

const Text& RegEintrag::operator[](int index) const
{
    return const_cast<RegEintrag&>(*this)[index];
}

bool ZeileZerlegen(const Text& s, RegEintrag& e)
{
    // The second character is the separator behind the marker; it is never
    // looked at, so "r-F1;..." reads like "r;F1;...".
    const std::size_t t = s.size() < 3 ? s.size() : 2;
    const std::size_t erstes = s.find(U';', t);
    if (erstes == Text::npos)
        return false;
    const std::size_t zweites = s.find(U';', erstes + 1);
    if (zweites == Text::npos)
        return false;
    e.kennung.assign(s, 0, 1);
    e.fuss_text.assign(s, t, erstes - t);
    e.reg_text.assign(s, erstes + 1, zweites - erstes - 1);
    e.listen_text.assign(s, zweites + 1);
    return true;
}

std::optional<RegEintrag> ZeileZerlegen(const Text& s)
{
    RegEintrag e;
    if (!ZeileZerlegen(s, e))
        return std::nullopt;
    return e;
}

Text ZeileBilden(const RegEintrag& e)
{
    Text zeile;
    zeile.reserve(e.kennung.size() + e.fuss_text.size() + e.reg_text.size()
                  + e.listen_text.size() + 3);
    zeile += e.kennung;
    zeile += U';';
    zeile += e.fuss_text;
    zeile += U';';
    zeile += e.reg_text;
    zeile += U';';
    zeile += e.listen_text;
    return zeile;
}

}  // namespace disposition
