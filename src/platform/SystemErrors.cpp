#include "SystemErrors.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace kovra::platform {

namespace {

struct Known {
    int number;
    const char *text;
};

// The errors a file, a folder or a connection of the product meets.
constexpr Known kKnown[] = {
    {EPERM, QT_TRANSLATE_NOOP("SystemError", "operação não permitida")},
    {ENOENT, QT_TRANSLATE_NOOP("SystemError", "arquivo ou pasta inexistente")},
    {EIO, QT_TRANSLATE_NOOP("SystemError", "erro de entrada e saída")},
    {EACCES, QT_TRANSLATE_NOOP("SystemError", "permissão negada")},
    {EEXIST, QT_TRANSLATE_NOOP("SystemError", "o arquivo já existe")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemError", "não é uma pasta")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemError", "é uma pasta")},
    {EMFILE, QT_TRANSLATE_NOOP("SystemError", "arquivos abertos demais")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemError", "arquivo grande demais")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemError", "não há espaço no disco")},
    {EROFS, QT_TRANSLATE_NOOP("SystemError", "sistema de arquivos somente leitura")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemError", "nome de arquivo longo demais")},
    {ENOTEMPTY, QT_TRANSLATE_NOOP("SystemError", "a pasta não está vazia")},
    {ELOOP, QT_TRANSLATE_NOOP("SystemError", "links simbólicos demais")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemError", "cota de disco excedida")},
    {ETXTBSY, QT_TRANSLATE_NOOP("SystemError", "arquivo em uso")},
    {EXDEV, QT_TRANSLATE_NOOP("SystemError", "não é possível mover entre sistemas de arquivos")},
};

QString systemText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

} // namespace

QString systemErrorText(int number)
{
    for (const Known &k : kKnown)
        if (k.number == number)
            return QCoreApplication::translate("SystemError", k.text);
    return systemText(number);
}

QString inUserLanguage(const QString &systemText_)
{
    for (const Known &k : kKnown)
        if (systemText_.compare(systemText(k.number), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("SystemError", k.text);
    return systemText_;
}

} // namespace kovra::platform
