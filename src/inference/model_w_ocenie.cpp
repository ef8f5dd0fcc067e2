// The marks of models being applied, unwinding included, and the lines that tell a cycle with
// its path; the path is kept with the cycles of the test, which its end names. The marks are
// looked up and taken off in constant time, however deep the chain of models.
#include "inference/model_w_ocenie.h"

#include <algorithm>
#include <string>
#include <vector>

#include "inference/droga_cyklu.h"
#include "kb/pisz.h"

namespace inference {

namespace {

std::string nazwa(const kb::ModeleWToku::Model& m) { return "model " + std::to_string(m.numer) + " (" + m.wynik + ")"; }

// From the model's own application back to it: "model 1 (y) -> model 2 (x) -> model 1 (y)".
std::string droga_do(const kb::ModeleWToku& w_toku, const kb::ModeleWToku::Model& model)
{
    const auto od = std::find(w_toku.droga.begin(), w_toku.droga.end(), model);
    std::vector<std::string> nazwy;
    for (auto m = od; m != w_toku.droga.end(); ++m) nazwy.push_back(nazwa(*m));
    return droga_cyklu(nazwy, 0);
}

}  // namespace

ModelWOcenie::ModelWOcenie(kb::Context& ctx, std::int32_t numer, facts::Name wynik)
    : ctx_(ctx), model_{numer, wynik}
{
    kb::ModeleWToku& w_toku = ctx_.db.stan_ladowania.modele_w_toku;
    cykl_ = !w_toku.w_ocenie.insert(model_).second;
    if (!cykl_) {
        w_toku.droga.push_back(model_);
        return;
    }
    const std::string droga = droga_do(w_toku, model_);
    kb::pisz_tuto(ctx_, "Cykl w bazie wiedzy: " + droga);
    kb::piszcr(ctx_);
    kb::pisz_tuto(ctx_, "Model " + std::to_string(numer) + " prowadzi z powrotem do siebie: ta droga nie daje odpowiedzi.");
    kb::piszcr(ctx_);
    auto& cykle = ctx_.db.stan_ladowania.cykle_oceny;
    if (!cykle.contains(droga)) cykle.add_last(droga);
}

ModelWOcenie::~ModelWOcenie()
{
    kb::ModeleWToku& w_toku = ctx_.db.stan_ladowania.modele_w_toku;
    if (cykl_ || w_toku.droga.empty() || !(w_toku.droga.back() == model_)) return;
    w_toku.w_ocenie.erase(model_);
    w_toku.droga.pop_back();
}

}  // namespace inference
