#pragma once
// The settings that hold across drawings and loads of the library, and their file
// "Nesting-cfg.xml" in the host's settings folder.
#include "model/config_params.h"

#include <string>

namespace nesting {

class NestingSetting : public ConfigParams {
public:
    virtual ~NestingSetting() = default;

    // Reads the settings file. A missing or unreadable file leaves every value as it is; what a
    // damaged file still yields is used. A key missing from a group that is present reads as 0;
    // a value that is not finite or out of its range keeps the value held before.
    void Load();
    // Writes the settings file, creating its folder. The file is written beside the old one and
    // then put in its place, so a failed write keeps the old file. False when nothing was written.
    bool Save() const;
    // Adds the "*.py3" scripts of the "Adapters" folder beside the library's file to `adapters`,
    // enabled; a script already listed keeps its flag.
    void ScanAdapters();

    std::u16string configVersion = u"23.0";

private:
    // The global settings' tolerance is the one host curves are read with.
    void PublishCurveReadTolerance() const;
};

// The settings of the loaded library.
extern NestingSetting GlobalNestingSetting;

}  // namespace nesting
