#pragma once
// A nesting model over a stand-in drawing whose host has its DXF converter libraries in the
// program folder (or not), and DXF files written by ezdxf into the test's folder.
#include "model/tests/model_fixture.h"
#include "platform/text.h"
#include "standin/dxf/tests/ezdxf_tools.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nesting::testing_support {

class ExchangeFixture : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        standin::Host().folders()[1] = Utf8ToUtf16(NESTING_PROGRAM_DIR);
    }

    // A program folder without the impExp converter libraries.
    void WithoutConverters() {
        const std::filesystem::path program = folder_ / "program";
        std::filesystem::create_directories(program);
        standin::Host().folders()[1] = program.u16string();
    }

    std::u16string Path(const std::string& name) const { return (folder_ / name).u16string(); }

    std::u16string Dxf(const nlohmann::json& spec, const std::string& name) {
        const std::filesystem::path file = folder_ / name;
        dxf_testing::WriteWithEzdxf(spec, file);
        return file.u16string();
    }

    static std::vector<std::u16string> MessageTexts() {
        std::vector<std::u16string> texts;
        for (const standin::MessageBoxRecord& box : Boxes()) texts.push_back(box.text);
        return texts;
    }
    static bool AllWarnings() {
        for (const standin::MessageBoxRecord& box : Boxes())
            if (!box.caption.empty() || box.flags != 48) return false;
        return true;
    }
};

// An entity description for ezdxf_write.py.
inline nlohmann::json ClosedPolyline(std::vector<std::vector<double>> points, nlohmann::json attributes = nlohmann::json::object()) {
    nlohmann::json e = {{"type", "polyline"}, {"points", points}, {"closed", true}};
    e.update(attributes);
    return e;
}

inline nlohmann::json Rectangle(double x, double y, double w, double h, nlohmann::json attributes = nlohmann::json::object()) {
    return ClosedPolyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, std::move(attributes));
}

inline nlohmann::json Text(const std::string& text, double x, double y) {
    return {{"type", "text"}, {"text", text}, {"insert", {x, y}}, {"height", 3.5}};
}

}  // namespace nesting::testing_support
