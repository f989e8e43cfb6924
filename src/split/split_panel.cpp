#include "split/split_panel.h"

namespace split {

SplitPanel::SplitPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

void SplitPanel::EnterSplitPage() { m_form.split.超级列表框11->Clear(); }

void SplitPanel::LoadSplitList() {}

}  // namespace split
