#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// When a holder runs the follow-up its caller hands to loadBundledJSON().
enum class FollowUpWhen {
    AfterEveryOutcome, // also when the file is missing, unreadable or of the wrong shape
    OnlyAfterSuccess,  // only when the conversion filled modelData
};

// Reading the app's bundled JSON resources, shared by every holder.
class LocalBundle {
public:
    // Bytes of "<root>/<fileName>.json"; nullopt when the file is missing or unreadable.
    static std::optional<QByteArray> read(const QString &fileName);

    // Where the resources are looked up: ":" (the compiled-in resources) unless a test points elsewhere.
    static QString root();
    static void setRoot(const QString &root);

    // Logged, never shown: the member cannot act on a broken resource.
    static void reportWrongShape(const QString &fileName);
};

// A holder of one JSON resource of the app: `fileName` without ".json", the decoded `modelData`, and a
// conversion step that each holder supplies.
template <class ResultData> class LocalRequestable {
public:
    using Result = ResultData;

    LocalRequestable(QString fileName, ResultData initial,
                     FollowUpWhen when = FollowUpWhen::AfterEveryOutcome)
        : fileName(std::move(fileName)), modelData(std::move(initial)), m_followUpWhen(when) {}
    virtual ~LocalRequestable() = default;

    QString fileName;
    ResultData modelData;

    // Reads the resource and converts it, synchronously; `followUp` runs before this returns, when the
    // holder's FollowUpWhen allows it for this outcome.
    void loadBundledJSON(const std::function<void()> &followUp = {}) {
        bool converted = false;
        if (const std::optional<QByteArray> bytes = LocalBundle::read(fileName))
            converted = convert(*bytes);
        if (followUp && (converted || m_followUpWhen == FollowUpWhen::AfterEveryOutcome))
            followUp();
    }

    FollowUpWhen followUpWhen() const { return m_followUpWhen; }

protected:
    // Fills modelData from the file's bytes; false (modelData unchanged) when they do not have the shape.
    virtual bool convert(const QByteArray &bytes) = 0;

private:
    FollowUpWhen m_followUpWhen;
};
