// A screen that sends its view model's request past ScreenActions: the screens' request check refuses it.
void SendsItself::loadData() {
    // A comment may name m_viewModel->request(true, this, {}) without being refused.
    m_viewModel->request(true, this, [this](const RequestOutcome &) { showItems(); });
    m_viewModels[0].request(true, this, {});
    ScreenActions::runQuietly(this, *m_viewModel, {}); // not m_viewModel->request(true, this, {})
    ScreenActions::runQuietly(this, *m_viewModel, {}); /* nor m_viewModel->request(true) */
}
