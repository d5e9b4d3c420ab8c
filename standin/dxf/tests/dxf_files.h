#pragma once
// A stand-in host with a folder for DXF files, and the stand-in's converters driven as the
// library drives them: reading into the active drawing, writing the active drawing.
#include "host/access/host_converters.h"
#include "platform/bstr.h"
#include "platform/com_error.h"
#include "platform/com_ptr.h"
#include "platform/text.h"
#include "standin/dxf/converter_library.h"
#include "standin/dxf/tests/ezdxf_tools.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace nesting::dxf_testing {

class DxfFiles : public ::testing::Test {
protected:
    void SetUp() override {
        standin::Host().Reset();
        folder_ = std::filesystem::temp_directory_path() /
                  ("nesting-dxf-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        standin::Host().Reset();
    }

    std::filesystem::path File(const std::string& name) const { return folder_ / name; }

    std::filesystem::path Written(const nlohmann::json& spec, const std::string& name) {
        const std::filesystem::path file = File(name);
        WriteWithEzdxf(spec, file);
        return file;
    }

    // Reads the file into the current view of a new drawing; the converter's error text, empty on success.
    static std::u16string Read(const std::filesystem::path& file) {
        standin::Host().NewDrawing();
        return Convert(standin::CreateDxfImportConverter(), file.u16string(), u"");
    }
    // Writes the active drawing.
    static std::u16string Write(const std::filesystem::path& file) {
        return Convert(standin::CreateDxfExportConverter(), u"", file.u16string());
    }
    static std::u16string Convert(IUnknown* made, const std::u16string& source, const std::u16string& target) {
        ComPtr<IUnknown> unknown;
        unknown.Attach(made);
        ComPtr<IHostConverter> converter(unknown);
        const HRESULT hr = converter->Convert(BStr(source).Get(), BStr(target).Get(), 1, 0);
        const std::u16string error = TakeErrorText();
        if (SUCCEEDED(hr)) return {};
        return error.empty() ? u"failed without a reason" : error;
    }

    static standin::Document& Active() { return *standin::Host().ActiveDocument(); }
    // The objects of view 0 of the active drawing of one type, in drawing order.
    template <class T>
    static std::vector<T*> ObjectsOf() {
        std::vector<T*> out;
        for (standin::Object* o : Active().ViewObjects(0))
            if (auto* typed = dynamic_cast<T*>(o)) out.push_back(typed);
        return out;
    }
    static std::u16string StyleName(const standin::Object& object) { return Active().LineStyleName(object.style); }
    static std::u16string LayerName(const standin::Object& object) {
        const standin::Layer* layer = Active().views[0].FindLayerByNumber(object.layer);
        return layer ? layer->name : u"?";
    }

    std::filesystem::path folder_;
};

}  // namespace nesting::dxf_testing
