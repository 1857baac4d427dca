// The UI-script runner as the host loads it (libnorta_script.so), beside the module.

#include "UiScript.h"

#include <QString>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<UiScript> &roteiroAtual()
{
    static std::unique_ptr<UiScript> roteiro;
    return roteiro;
}

} // namespace

extern "C" {

// The steps of `path` answer every window the module opens from now on. 0 when loaded.
__attribute__((visibility("default"))) int NortaScript(const char *path)
{
    auto roteiro = std::make_unique<UiScript>();
    QString erro;
    if (!roteiro->load(QString::fromLocal8Bit(path), &erro)) {
        std::fprintf(stderr, "%s\n", erro.toLocal8Bit().constData());
        return 1;
    }
    roteiro->install();
    roteiroAtual() = std::move(roteiro);
    return 0;
}

// After the run: 0 when every step ran; otherwise 1, with the line and the reason on standard error.
__attribute__((visibility("default"))) int NortaScriptResult()
{
    UiScript *roteiro = roteiroAtual().get();
    if (!roteiro) return 1;
    QString falha = roteiro->failure();
    if (!roteiro->failed() && !roteiro->finished()) {
        // Say why the window went, e.g. the list refused at start.
        const QString motivo = roteiro->lastMessage();
        falha = QStringLiteral("os passos não terminaram: a janela fechou antes");
        if (!motivo.isEmpty()) falha += QStringLiteral(" (%1)").arg(motivo);
    }
    if (falha.isEmpty()) return 0;
    std::fprintf(stderr, "%s\n", falha.toLocal8Bit().constData());
    return 1;
}

// Stops answering the module's dialogs; the host calls it before it unloads the module.
__attribute__((visibility("default"))) void NortaScriptEnd()
{
    roteiroAtual().reset();
}

}
