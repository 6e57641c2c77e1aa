#include "ui/shared/deferred_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <future>
#include <memory>
#include <utility>

namespace ui {
namespace {

// The images' future shared by the engine and its clones; the pixmaps are made once, by the
// first of them that needs them, on the GUI thread.
struct PendingIcon {
    std::future<std::vector<QImage>> images;
    QIcon icon;
    bool ready = false;

    const QIcon& Get() {
        if (!ready) {
            ready = true;
            for (const QImage& image : images.get()) {
                icon.addPixmap(QPixmap::fromImage(image));
            }
        }
        return icon;
    }
};

// Every question is answered by the icon the images make, once they are there.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<PendingIcon> pending)
        : pending_(std::move(pending)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        pending_->Get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pending_->Get().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return pending_->Get().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pending_->Get().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return pending_->Get().availableSizes(mode, state);
    }
    // Known without waiting: the images are there to be read.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(pending_); }

private:
    std::shared_ptr<PendingIcon> pending_;
};

}  // namespace

QIcon DeferredIcon(std::function<std::vector<QImage>()> readImages) {
    auto pending = std::make_shared<PendingIcon>();
    pending->images = std::async(std::launch::async, std::move(readImages));
    return QIcon(new DeferredIconEngine(std::move(pending)));
}

}  // namespace ui
