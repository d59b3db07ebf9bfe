#pragma once

#include <QObject>

#include <exception>

// The end of a step that runs on its own, so that a caller can stop waiting
// for it after a limit while the step itself goes on.
class StepOutcome : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void finish(std::exception_ptr failure) {
        error = std::move(failure);
        finished = true;
        emit done();
    }

    bool finished = false;
    std::exception_ptr error;

signals:
    void done();
};
