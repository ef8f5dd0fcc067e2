// The table of menu states and its application. Rows list items in the order they are changed;
// a change to an item the menu does not have is skipped, never an error.
#include "app/menu_states.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/main_menu.h"
#include "platform/toolkit.h"

namespace app {
namespace {

using Items = std::vector<int>;

// The items each kind of base offers once it is loaded, and takes back when it is withdrawn.
// The diagnosis report items (10073 ... 10111) are not among them: a finding's report stays
// offered after the base it was found in has gone.
const Items kRuleBaseItems = {10065, 10067, 10068, 10069, 10145, 10146, 10077, 10093,
                              10103, 10113, 10124, 10134, 10164, 10165, 10160};
const Items kModelBaseItems = {10080, 10082, 10081, 10083, 10084, 10085, 10086};
const Items kExactConstraintItems = {10096, 10095, 10147, 10148, 10149};
const Items kUncertainConstraintItems = {10106, 10105};
// The free viewers 10119, 10130, 10140 and the advice-text delete 10122 come with the base of
// their kind, so that every item of these popups can be reached.
const Items kAdviceItems = {10114, 10118, 10119, 10122};
const Items kGraphicsItems = {10125, 10129, 10130};
const Items kSoundItems = {10139, 10135, 10140};
// What a refused model base keeps from the rule base: inference, and the loads of the bases
// checked against the models (both constraint bases) or refused beside them (advice).
const Items kUsesOfTheModelBase = {10164, 10165, 10093, 10103, 10113};

Items operator+(Items first, const Items& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<MenuChange> changes(const Items& items, bool enabled)
{
    std::vector<MenuChange> out;
    for (int item : items) out.push_back({item, enabled});
    return out;
}

std::vector<MenuChange> enable(const Items& items) { return changes(items, true); }
std::vector<MenuChange> grey(const Items& items) { return changes(items, false); }

std::vector<MenuChange> then(std::vector<MenuChange> first, const std::vector<MenuChange>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<MenuStateRow> build()
{
    using E = MenuEvent;
    return {
        // Loading the rule base; editing, creating and deleting every kind of base; the media
        // folder commands; the description, report, summary and askables-file commands except
        // creating the askables file; settings, help and about.
        {E::IntroClosed,
         enable({10064, 10070, 10071, 10072, 10087, 10088, 10089, 10097, 10098, 10099, 10107, 10108, 10109,
                 10115, 10116, 10117, 10120, 10121, 10126, 10127, 10128, 10131, 10132, 10136, 10137, 10138,
                 10141, 10142, 10151, 10152, 10153, 10154, 10155, 10156, 10157, 10158, 10161, 10162, 10167,
                 10168, 10169, 10170})},
        // The rule base's own items wait for the end of its load: it either offers them again
        // or withdraws the base.
        {E::KnowledgeBaseCleared,
         grey(Items{10065} + kModelBaseItems + kExactConstraintItems + kUncertainConstraintItems + kAdviceItems +
              kGraphicsItems + kSoundItems)},
        {E::RuleBaseLoaded, enable(kRuleBaseItems)},
        // A clean model base lifts what a refused one held back.
        {E::ModelBaseLoaded, enable(kModelBaseItems + kUsesOfTheModelBase)},
        {E::ExactConstraintBaseLoaded, enable(kExactConstraintItems + Items{10100, 10101})},
        {E::UncertainConstraintBaseLoaded, enable(kUncertainConstraintItems + Items{10110, 10111})},
        {E::AdviceBaseLoaded, enable(kAdviceItems)},
        {E::GraphicsBaseLoaded, enable(kGraphicsItems)},
        {E::SoundBaseLoaded, enable(kSoundItems)},
        {E::RuleBaseWithdrawn, grey(kRuleBaseItems)},
        {E::ModelBaseWithdrawn, grey(kModelBaseItems)},
        {E::ExactConstraintBaseWithdrawn, grey(kExactConstraintItems)},
        {E::UncertainConstraintBaseWithdrawn, grey(kUncertainConstraintItems)},
        {E::AdviceBaseWithdrawn, grey(kAdviceItems)},
        {E::GraphicsBaseWithdrawn, grey(kGraphicsItems)},
        {E::SoundBaseWithdrawn, grey(kSoundItems)},
        {E::ModelBaseRefused, grey(kUsesOfTheModelBase)},
        {E::RuleBaseKept, enable(kUsesOfTheModelBase)},
        {E::ExternalContradictionFound, enable({10073})},
        {E::InternalContradictionFound, enable({10074})},
        {E::RedundantRulesFound,
         then(then(enable({10075}), grey({10101, 10100})), enable({10067, 10068, 10069, 10077, 10093, 10113, 10124}))},
        {E::ModelContradictionFound, enable({10090})},
        {E::ModelRuleContradictionFound, enable({10091})},
        {E::ExactJointContradictionFound, enable({10100})},
        {E::ExactJointRedundancyFound, enable({10101})},
        {E::UncertainJointContradictionFound, enable({10110})},
        {E::UncertainJointRedundancyFound, enable({10111})},
        {E::EditorClosedByCloseBox,
         grey({10067, 10068, 10069, 10080, 10081, 10082, 10083, 10085, 10086, 10095, 10096})},
        {E::ImportReviewConfirmed, grey({10065})},
    };
}

bool on_main_menu(int item)
{
    static const platform::Menu menu = main_menu();
    return std::any_of(menu.items.begin(), menu.items.end(), [item](const platform::MenuItem& m) { return m.id == item; });
}

void apply(platform::Toolkit& ui, const MenuChange& change)
{
    if (on_main_menu(change.item)) ui.enable_menu_item(ui.main_window(), change.item, change.enabled);
}

}  // namespace

const std::vector<MenuStateRow>& menu_state_table()
{
    static const std::vector<MenuStateRow> table = build();
    return table;
}

const MenuStateRow& menu_state_row(MenuEvent event)
{
    for (const MenuStateRow& row : menu_state_table())
        if (row.event == event) return row;
    throw std::logic_error("no menu-state row for event " + std::to_string(static_cast<int>(event)));
}

void apply_menu_event(platform::Toolkit& ui, MenuEvent event)
{
    for (const MenuChange& change : menu_state_row(event).changes) apply(ui, change);
}

void set_menu_items(platform::Toolkit& ui, std::initializer_list<int> items, bool enabled)
{
    for (int item : items) apply(ui, MenuChange{item, enabled});
}

}  // namespace app
