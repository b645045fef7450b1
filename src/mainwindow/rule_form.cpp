#include "mainwindow/rule_form.h"

#include "transport/client.h"

namespace lanyu {

RuleForm::RuleForm(Client& c) : Form(ScaleMode::Twips), c_(c) {}

void RuleForm::Form_Load() {}

}  // namespace lanyu
