#include "mainwindow/vosset_form.h"

#include "transport/client.h"

namespace lanyu {

VosSetForm::VosSetForm(Client& c) : Form(ScaleMode::Pixels), c_(c) {}

void VosSetForm::Form_Load() {}

}  // namespace lanyu
