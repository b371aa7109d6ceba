/*
 * Loads the mail decoder from a shared module only when it is needed. LoadedDecoder first checks
 * for a mail header block, and only then asks the process-wide MailModules registry to dlopen a
 * usable path and find the factory. The registry keeps its handles under a mutex and never closes
 * one it has kept, so later decoders and loadMailModuleEntry reuse them.
 */
#include "reader/mime/loadeddecoder.h"

#include "reader/mime/headerblock.h"
#include "reader/mime/mailmodule.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace reader {

namespace {

// A module stays loaded once it was: GLib and GMime keep global state that must not go.
class MailModules {
public:
    // The function `entry` of the first of `paths` that loads; null, and why in `error`, when none
    // does.
    void* load(const std::vector<std::string>& paths, const char* entry, std::string& error)
    {
        const std::lock_guard lock(m_mutex);
        for (const std::string& path : paths) {
            void* handle = nullptr;
            // A path loaded before skips the file check and dlopen.
            if (const auto loaded = m_loaded.find(path); loaded != m_loaded.end()) {
                handle = loaded->second;
            } else {
                // The loader searches its own paths only for a bare name; a path names one file.
                const bool named = path.find('/') == std::string::npos;
                std::error_code unknown;
                // A path that does not exist is skipped without an error, so a missing copy does
                // not hide the message of a later path.
                if (!named && !std::filesystem::exists(path, unknown))
                    continue;
                handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
                if (!handle) {
                    // A failing bare name leaves `error` untouched; a failing file path records
                    // dlerror's text.
                    if (!named)
                        error = "„" + path + "“ lässt sich nicht laden (" + dlerror() + ").";
                    continue;
                }
                // A library without the factory is closed and not kept, and the next path is
                // tried.
                if (!dlsym(handle, kMailModuleEntry)) {
                    error = "„" + path + "“ ist kein Mail-Modul von Tachoumbau.";
                    dlclose(handle);
                    continue;
                }
                m_loaded[path] = handle;
            }
            // The entry is looked up only in the first module that loads; if it is missing there,
            // later paths are not tried.
            if (void* function = dlsym(handle, entry))
                return function;
            error = "„" + path + "“ ist ein älteres Mail-Modul von Tachoumbau (ihm fehlt " + entry + ").";
            return nullptr;
        }
        // If nothing loaded and no message was recorded, the first path is reported as missing; an
        // empty list gives an empty name.
        if (error.empty())
            error = "„" + (paths.empty() ? std::string() : paths.front()) + "“ fehlt.";
        return nullptr;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, void*> m_loaded;
};

MailModules& mailModules()
{
    // A function-local static, built on first use even when several threads call at once.
    static MailModules modules;
    return modules;
}

class LoadedDecoder : public MimeDecoder {
public:
    explicit LoadedDecoder(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

    DecodedMessage decode(std::string&& bytes) override
    {
        // Text without a header block never makes the module load.
        if (!readHeaderBlock(bytes))
            return undecodedText(std::move(bytes));
        // After a failure m_decoder stays null, so the next mail tries loading again.
        if (!m_decoder) {
            std::string error;
            if (const auto make =
                    reinterpret_cast<MakeMailDecoder>(mailModules().load(m_paths, kMailModuleEntry, error))) {
                // The factory returns a released raw pointer, and the unique_ptr takes ownership
                // of it.
                m_decoder.reset(make());
            } else {
                DecodedMessage refused;
                refused.isMail = true;
                refused.refusal =
                    "Die Nachricht ist eine E-Mail, aber das Modul, mit dem Tachoumbau E-Mails liest, "
                    "ist nicht zu laden: " +
                    error +
                    " Bitte Tachoumbau neu installieren oder den Bestellcode aus der Mail kopieren und "
                    "als Text hier ablegen.";
                return refused;
            }
        }
        return m_decoder->decode(std::move(bytes));
    }

private:
    std::vector<std::string> m_paths;
    std::unique_ptr<MimeDecoder> m_decoder;
};

} // namespace

std::vector<std::string> mailModulePaths(std::string_view programDirectory)
{
    // An unknown directory is not the file system's root.
    if (programDirectory.empty())
        return {TACHO_MAIL_MODULE_NAME};
    const std::string directory(programDirectory);
    return {directory + "/" TACHO_MAIL_MODULE_FROM_PROGRAMS "/" TACHO_MAIL_MODULE_NAME,
            directory + "/" TACHO_MAIL_MODULE_NAME, TACHO_MAIL_MODULE_NAME};
}

std::unique_ptr<MimeDecoder> makeLoadedDecoder(std::vector<std::string> modulePaths)
{
    return std::make_unique<LoadedDecoder>(std::move(modulePaths));
}

void* loadMailModuleEntry(const std::vector<std::string>& modulePaths, const char* entry, std::string& error)
{
    return mailModules().load(modulePaths, entry, error);
}

} // namespace reader
