// The path of a cycle as a line of text, its middle left out past a bound.
#include "inference/droga_cyklu.h"

namespace inference {

std::string droga_cyklu(const std::vector<std::string>& droga, std::size_t od)
{
    // The steps of the path, the first closing it again.
    const std::size_t kroki = droga.size() - od + 1;
    auto krok = [&](std::size_t i) -> const std::string& { return i + 1 == kroki ? droga[od] : droga[od + i]; };
    std::string tekst;
    auto dopisz = [&](std::size_t od_kroku, std::size_t do_kroku) {
        for (std::size_t i = od_kroku; i < do_kroku; ++i) {
            if (!tekst.empty()) tekst += " -> ";
            tekst += krok(i);
        }
    };
    if (kroki <= 2 * kKoncowkaCyklu) {
        dopisz(0, kroki);
        return tekst;
    }
    dopisz(0, kKoncowkaCyklu);
    tekst += " -> … (pominiętych ogniw: " + std::to_string(kroki - 2 * kKoncowkaCyklu) + ")";
    dopisz(kroki - kKoncowkaCyklu, kroki);
    return tekst;
}

}  // namespace inference
