// The application family: the application, its edit state, library list and property definitions.
#include "host/access/host_application.h"
#include "host/access/host_library_manager.h"
#include "host/access/host_progress.h"
#include "host/access/host_properties.h"
#include "standin/automation_internal.h"
#include "standin/dxf/converter_library.h"

#include <algorithm>

namespace standin {
namespace {

// One object answers both for the application and for its property definitions. Where a method has
// STANDIN_CHECK, the check comes before the arguments are examined, so an injected fault is
// returned even when the out pointer is null.
class ApplicationCom final : public ComObject<IHostApplication, IHostPropertyDefinitions> {
public:
    HRESULT GetActiveDocument(IHostDocument** out) override {
        STANDIN_CHECK("IHostApplication::GetActiveDocument");
        if (!out) return E_POINTER;
        // Having no active document is a success with a null result, so callers must test the
        // pointer as well as the HRESULT.
        Document* active = Host().ActiveDocument();
        *out = active ? DocumentInterface(active->id).Detach() : nullptr;
        return S_OK;
    }

    // Finds the document by comparing interface pointers, which works because each host document
    // has one automation object at a time. An object whose document is no longer in the host's
    // list matches nothing and fails.
    HRESULT SetActiveDocument(IHostDocument* document) override {
        STANDIN_CHECK("IHostApplication::SetActiveDocument");
        if (!document) return E_POINTER;
        for (const auto& candidate : Host().Documents())
            if (DocumentInterface(candidate->id).Get() == document) {
                Host().SetActiveDocument(candidate.get());
                return S_OK;
            }
        return Fail(u"The document is closed.");
    }

    HRESULT GetDocuments(IHostDocuments** out) override {
        STANDIN_CHECK("IHostApplication::GetDocuments");
        return GiveOut(DocumentsInterface(), out);
    }

    HRESULT GetLibraryManager(IHostLibraryManager** out) override {
        STANDIN_CHECK("IHostApplication::GetLibraryManager");
        return GiveOut(LibraryManagerInterface(), out);
    }

    HRESULT GetEditState(IHostEditState** out) override {
        STANDIN_CHECK("IHostApplication::GetEditState");
        if (!out) return E_POINTER;
        *out = nullptr;
        // A missing edit state is reported as S_OK with null, not as an error.
        if (Host().hasEditState) return GiveOut(EditStateInterface(), out);
        return S_OK;
    }

    // Shows nothing: the call is recorded and answered from a queue filled beforehand. With 6 and
    // 7 queued, the first call answers 6, the second 7 and the third 1, the answer for an empty
    // queue.
    HRESULT MessageBox(BSTR text, BSTR caption, LONG flags, LONG* result) override {
        STANDIN_CHECK("IHostApplication::MessageBox");
        Host().messageBoxes().push_back({BStr(text).Str(), BStr(caption).Str(), flags});
        auto& answers = Host().messageBoxAnswers();
        const long answer = answers.empty() ? 1 : answers.front();
        if (!answers.empty()) answers.pop_front();
        // The result is optional; the queued answer is used up even when the caller passes null.
        if (result) *result = static_cast<LONG>(answer);
        return S_OK;
    }

    HRESULT GetProgressBar(IHostProgressBar** out) override {
        STANDIN_CHECK("IHostApplication::GetProgressBar");
        if (!out) return E_POINTER;
        *out = nullptr;
        if (Host().hasProgressBar) return GiveOut(ProgressBarInterface(), out);
        return S_OK;
    }

    // The converter of the converter module at the path.
    HRESULT GetConverter(const VARIANT& path, IHostConverter** out) override {
        STANDIN_CHECK("IHostApplication::GetConverter");
        if (!out) return E_POINTER;
        *out = nullptr;
        // Only the type of the key is checked here. A null from LoadConverter is passed on with
        // S_OK, so the caller must test the pointer.
        if (path.vt != VT_BSTR) return Fail(u"A converter is named by its library's path.", E_INVALIDARG);
        *out = LoadConverter(BStr(path.bstrVal).Str()).Detach();
        return S_OK;
    }

    // Looks a definition up by number when the key is VT_R8 and by exact name when it is VT_BSTR.
    // A key of another type, even an integer holding the right number, matches nothing and gives
    // S_OK with null.
    HRESULT GetProperty(const VARIANT&, const VARIANT& key, IHostPropertyDefinition** out) override {
        STANDIN_CHECK("IHostPropertyDefinitions::GetProperty");
        if (!out) return E_POINTER;
        *out = nullptr;
        for (const PropertyDefinition& definition : Host().propertyDefinitions()) {
            const bool byId = key.vt == VT_R8 && key.dblVal == definition.id;
            const bool byName = key.vt == VT_BSTR && BStr(key.bstrVal).View() == definition.name;
            if (byId || byName) return GiveOut(PropertyDefinitionInterface(definition.id), out);
        }
        return S_OK;
    }

    // Creates a definition with an empty name and type 1; the caller completes it through the
    // returned interface. Both VARIANT arguments are ignored.
    HRESULT AddProperty(const VARIANT&, const VARIANT&, IHostPropertyDefinition** out) override {
        STANDIN_CHECK("IHostPropertyDefinitions::AddProperty");
        if (!out) return E_POINTER;
        double id = 0.0;
        // The new number is one above the highest in use: with 3 and 7 present it is 8, and with
        // an empty list it is 1.
        for (const PropertyDefinition& definition : Host().propertyDefinitions()) id = std::max(id, definition.id);
        Host().propertyDefinitions().push_back({id + 1.0, u"", 1});
        return GiveOut(PropertyDefinitionInterface(id + 1.0), out);
    }
};

// Records every call; the host then processes its messages (onProgress).
class ProgressBarCom final : public ComObject<IHostProgressBar> {
public:
    HRESULT Start(LONG, LONG, BSTR caption, LONG flags) override {
        STANDIN_CHECK("IHostProgressBar::Start");
        return Record({ProgressCall::Kind::Start, 0, BStr(caption).Str(), flags});
    }
    HRESULT SetProgress(LONG value, BSTR caption, LONG flags) override {
        STANDIN_CHECK("IHostProgressBar::SetProgress");
        return Record({ProgressCall::Kind::Set, value, BStr(caption).Str(), flags});
    }
    HRESULT Stop(BSTR caption, LONG flags) override {
        STANDIN_CHECK("IHostProgressBar::Stop");
        return Record({ProgressCall::Kind::Stop, 0, BStr(caption).Str(), flags});
    }

private:
    // The call is stored before the handler runs, so the handler already finds it in the list.
    static HRESULT Record(ProgressCall call) {
        Host().progressCalls().push_back(std::move(call));
        // Works on a copy, so the handler may replace or clear onProgress while it is running. An
        // empty handler is skipped.
        if (const auto pump = Host().onProgress) pump();
        return S_OK;
    }
};

// Holds no state of its own: reads and resets go to the host's editState, so every such object
// sees the same value.
class EditStateCom final : public ComObject<IHostEditState> {
public:
    HRESULT GetState(LONG* state) override {
        STANDIN_CHECK("IHostEditState::GetState");
        if (!state) return E_POINTER;
        *state = static_cast<LONG>(Host().editState);
        return S_OK;
    }
    HRESULT Reset() override {
        STANDIN_CHECK("IHostEditState::Reset");
        Host().editState = 0;
        return S_OK;
    }
};

// The pointer leads into the host's own list, so use it at once and do not keep it across anything
// that may change the list. Names are compared exactly, including case, and the first match wins.
Library* FindLibrary(const std::u16string& name) {
    for (Library& library : Host().libraries())
        if (library.name == name) return &library;
    return nullptr;
}

// One library of the list; it answers IHostLibraryCommands only when the library takes commands.
class LibraryCom final : public ComObject<IHostLibrary, IHostLibraryCommands> {
public:
    // Keeps the name instead of a pointer to the library, so the object can outlive the library's
    // entry in the list. Each method that needs the library looks it up again.
    explicit LibraryCom(std::u16string name) : name_(std::move(name)) {}

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (iid == IidOf<IHostLibraryCommands>()) {
            const Library* library = FindLibrary(name_);
            // The answer follows the library's present state: the same object can refuse this
            // interface now and grant it once an entry is set.
            if (!library || !library->entry) {
                if (out) *out = nullptr;
                return E_NOINTERFACE;
            }
        }
        return ComObject::QueryInterface(iid, out);
    }

    // Answers from the stored name, so it succeeds even after the library has left the list.
    HRESULT GetName(BSTR* name) override {
        if (!name) return E_POINTER;
        *name = BStr(name_).Detach();
        return S_OK;
    }

    HRESULT ShowHelp(LONG topic) override {
        STANDIN_CHECK("IHostLibrary::ShowHelp");
        Library* library = FindLibrary(name_);
        if (!library) return Fail(u"The library is not loaded.");
        // Help is only noted as a topic number, in the order of the calls.
        library->helpTopicsShown.push_back(topic);
        return S_OK;
    }

    HRESULT RunCommand(LONG command, LONG, LONG) override {
        STANDIN_CHECK("IHostLibraryCommands::RunCommand");
        Library* library = FindLibrary(name_);
        // Checked again although QueryInterface did so, because the library may have gone or lost
        // its entry since the caller obtained the interface.
        if (!library || !library->entry) return Fail(u"The library takes no commands.");
        const auto entry = library->entry;  // the entry may change the list
        entry(command);
        return S_OK;
    }

private:
    std::u16string name_;
};

class LibrariesCom final : public ComObject<IHostLibraries> {
public:
    // A key of the right type that finds nothing gives S_OK with null, while a key of another type
    // fails with E_INVALIDARG.
    HRESULT GetItem(const VARIANT& key, IHostLibrary** out) override {
        STANDIN_CHECK("IHostLibraries::GetItem");
        if (!out) return E_POINTER;
        *out = nullptr;
        const auto& libraries = Host().libraries();
        const Library* found = nullptr;
        if (key.vt == VT_BSTR) {
            found = FindLibrary(BStr(key.bstrVal).Str());
        } else if (key.vt == VT_INT || key.vt == VT_I4) {
            // Indexes start at 0: with three libraries, 2 finds the last one, while 3 and -1 find
            // none. The sign is tested first because a negative value cast to size_t would become
            // huge. VT_INT and VT_I4 can both be read through lVal, as the two union members have
            // the same 32-bit type.
            if (key.lVal >= 0 && static_cast<std::size_t>(key.lVal) < libraries.size()) found = &libraries[key.lVal];
        } else {
            return Fail(u"A library is named by its name or index.", E_INVALIDARG);
        }
        // The new object's first reference goes straight to the caller.
        if (found) *out = MakeCom<LibraryCom>(found->name);
        return S_OK;
    }
    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = static_cast<LONG>(Host().libraries().size());
        return S_OK;
    }
};

class LibraryManagerCom final : public ComObject<IHostLibraryManager> {
public:
    HRESULT GetLibraries(IHostLibraries** out) override {
        STANDIN_CHECK("IHostLibraryManager::GetLibraries");
        return GiveOut<IHostLibraries>(MakeCom<LibrariesCom>(), out);
    }
};

// A handle to one definition, known by its number. The data stays in the host's list and is looked
// up on each access, so changes made elsewhere are seen and a removed definition is noticed.
class PropertyDefinitionCom final : public ComObject<IHostPropertyDefinition> {
public:
    explicit PropertyDefinitionCom(double id) : id_(id) {}
    HRESULT GetId(double* id) override {
        if (!id) return E_POINTER;
        *id = id_;
        return S_OK;
    }
    HRESULT GetName(BSTR* name) override {
        if (!name) return E_POINTER;
        const PropertyDefinition* definition = Host().FindPropertyDefinition(id_);
        if (!definition) return Fail(u"The property definition was removed.");
        *name = BStr(definition->name).Detach();
        return S_OK;
    }
    HRESULT SetName(BSTR name) override {
        STANDIN_CHECK("IHostPropertyDefinition::SetName");
        return Change([&name](PropertyDefinition& d) { d.name = BStr(name).Str(); });
    }
    HRESULT SetType(LONG type) override {
        return Change([type](PropertyDefinition& d) { d.type = static_cast<int>(type); });
    }
    HRESULT Update() override {
        STANDIN_CHECK("IHostPropertyDefinition::Update");
        // The setters have already written to the host's list, so nothing remains to be stored;
        // the empty change only confirms that the definition still exists.
        return Change([](PropertyDefinition&) {});
    }
    double Id() const { return id_; }

private:
    // Applies the change in place to the definition with this number, or fails when it is gone.
    // The setters share it so that they treat a removed definition alike.
    template <class F>
    HRESULT Change(F change) {
        for (PropertyDefinition& definition : Host().propertyDefinitions())
            if (definition.id == id_) {
                change(definition);
                return S_OK;
            }
        return Fail(u"The property definition was removed.");
    }

    double id_;
};

}  // namespace

ComPtr<IHostApplication> Application() {
    // Created on the first call; later calls hand out the same object, so its interface pointer
    // stays constant.
    static ApplicationCom* application = MakeCom<ApplicationCom>();  // lives as long as the host
    return ComPtr<IHostApplication>(application);
}

ComPtr<IUnknown> LibraryManagerInterface() {
    ComPtr<IUnknown> result;
    // Attach takes over the reference that MakeCom created, so the result is the sole owner. The
    // cast picks the interface through which the object is converted to IUnknown.
    result.Attach(static_cast<IHostLibraryManager*>(MakeCom<LibraryManagerCom>()));
    return result;
}

ComPtr<IUnknown> ProgressBarInterface() {
    ComPtr<IUnknown> result;
    result.Attach(static_cast<IHostProgressBar*>(MakeCom<ProgressBarCom>()));
    return result;
}

// Makes a new object without looking at hasEditState; GetEditState tests that before calling.
ComPtr<IUnknown> EditStateInterface() {
    ComPtr<IUnknown> result;
    result.Attach(static_cast<IHostEditState*>(MakeCom<EditStateCom>()));
    return result;
}

// Does not check that the number exists. An unknown one still gives an object, whose GetName and
// setters then fail.
ComPtr<IUnknown> PropertyDefinitionInterface(double id) {
    ComPtr<IUnknown> result;
    result.Attach(static_cast<IHostPropertyDefinition*>(MakeCom<PropertyDefinitionCom>(id)));
    return result;
}

// Recovers the number from an interface pointer. Null, an object of another kind and a failed
// GetId all give nullopt, which keeps them apart from a genuine number 0.
std::optional<double> PropertyDefinitionId(IUnknown* definition) {
    ComPtr<IHostPropertyDefinition> typed;
    if (!definition || FAILED(definition->QueryInterface(IidOf<IHostPropertyDefinition>(), typed.PutVoid())) || !typed)
        return std::nullopt;
    double id = 0.0;
    if (FAILED(typed->GetId(&id))) return std::nullopt;
    return id;
}

}  // namespace standin
