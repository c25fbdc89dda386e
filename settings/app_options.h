#pragma once
// Module AppOpts: the program's own options, the two switches of the file
// association check, on top of the shared options. The program has one
// instance, ApplicationOptions, from load to exit; the main window reads it
// once at start-up.

#include "gen_app_options.h"

// The program's own key, machine-wide and per user.
extern const QString ProgramSettingsKey; // "Software/Tevra/Stratavel2"

class TApplicationOptions : public TGenApplicationOptions {
public:
    // The shared options first; a failure there leaves both switches alone.
    // The switches are integers, any non-zero one counting as true.
    void ReadSettings() override;
    void WriteSettings() override;

    // Store one switch per user, as 1 or 0.
    void WriteCheckExtension() const;
    void WriteCheckFileOpener() const;

    // At start-up, ask when bhd documents belong to another file type.
    bool CheckExtension = true;
    // At start-up, ask when the bhd file type opens with another copy of the program.
    bool CheckFileOpener = true;

private:
    static void WriteFlag(const QString &name, bool value);
};

// The one instance, created with the program, before the main window.
extern TApplicationOptions ApplicationOptions;
