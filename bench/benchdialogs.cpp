/*
 * Answers every message with Ok while counting them and keeping the last text, returns the start
 * folder for any folder question, and hands out a progress window that ignores every update and
 * never reports a cancel.
 */
#include "benchdialogs.h"

namespace {

class SilentProgress : public ProgressWindow
{
public:
    void setLabelText(const QString &) override {}
    void setValue(qint64) override {}
    bool wasCanceled() const override { return false; }
};

} // namespace

Answer BenchDialogs::message(const QString &text, const QString &, MessageIcon, MessageButtons)
{
    ++m_messageCount;
    m_lastMessage = text;
    return Answer::Ok;
}

std::optional<QByteArray> BenchDialogs::pickFolder(const QString &, const QByteArray &startFolder)
{
    return startFolder;
}

std::unique_ptr<ProgressWindow> BenchDialogs::openProgress(const QString &, const QString &, qint64)
{
    return std::make_unique<SilentProgress>();
}
