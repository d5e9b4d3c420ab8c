/*
 * Supplies automation wrappers with their macro-object methods: STANDIN_MACRO_METHODS pastes the
 * overrides into a class, and each one forwards to a free function declared here. The class needs
 * a key_ member that converts to the reference, and bases that declare these virtual methods with
 * the same signatures, or override will not compile. Writing this->key_ also finds the member when
 * it sits in a dependent template base. Only the reference is passed on, so the functions work
 * without knowing the wrapper's type.
 */
#pragma once
// The macro-object side of the stand-in's drawing-object family: placement, contents, flags,
// library-object settings and property values, implemented in automation_macro_objects.cpp for the
// wrapper whose key is the macro object's reference.
#include "host/access/host_macro_objects.h"
#include "host/access/host_properties.h"
#include "platform/unknown.h"
#include "platform/variant.h"

#include <cstdint>

namespace standin {

// Mirroring travels as a VARIANT_BOOL, whose true value is -1, so compare it with VARIANT_FALSE
// rather than with 1.
HRESULT MacroGetPlacement(std::uint32_t ref, double* x, double* y, double* angle, VARIANT_BOOL* mirrored, double* scale);
HRESULT MacroSetPlacement(std::uint32_t ref, double x, double y, double angle, VARIANT_BOOL mirrored, double scale);
// The VARIANT comes by const reference and remains the caller's to clear.
HRESULT MacroSetContents(std::uint32_t ref, const VARIANT& objects);
HRESULT MacroSetLibraryFileName(std::uint32_t ref, BSTR path);
// By COM convention the caller owns the returned string and releases it with SysFreeString.
HRESULT MacroGetLibraryFileName(std::uint32_t ref, BSTR* path);
// The method name is the only thing that tells the five flag setters apart: SetFlagC(1) arrives as
// "IHostMacroObject::SetFlagC" and 1. A changed string in the macro therefore changes what this
// function sees.
HRESULT MacroSetFlag(std::uint32_t ref, const char* call, LONG value);
HRESULT MacroSetObjectKind(std::uint32_t ref, LONG kind);
HRESULT MacroSetUserData(std::uint32_t ref, const VARIANT& bytes);
HRESULT MacroGetUserData(std::uint32_t ref, VARIANT* bytes);
// The interface method's LONG argument is dropped by the macro and cannot influence the result.
HRESULT MacroSetPropertyValue(std::uint32_t ref, IHostPropertyDefinition* definition, const VARIANT& value);
// The LONG is dropped here too, although it stands between the value and the last output in the
// interface method, so the two argument lists do not line up.
HRESULT MacroGetPropertyValue(std::uint32_t ref, IHostPropertyDefinition* definition, VARIANT* value,
                              VARIANT_BOOL* fromSource);

}  // namespace standin

// IHostMacroObject's further methods, IHostLibraryObjectSettings and IHostPropertyKeeper.
#define STANDIN_MACRO_METHODS                                                                                 \
    HRESULT SetLibraryFileName(BSTR path) override { return MacroSetLibraryFileName(this->key_, path); }     \
    HRESULT GetLibraryFileName(BSTR* path) override { return MacroGetLibraryFileName(this->key_, path); }    \
    HRESULT GetPlacement(double* x, double* y, double* a, VARIANT_BOOL* m, double* s) override {              \
        return MacroGetPlacement(this->key_, x, y, a, m, s);                                                   \
    }                                                                                                         \
    HRESULT SetPlacement(double x, double y, double a, VARIANT_BOOL m, double s) override {                   \
        return MacroSetPlacement(this->key_, x, y, a, m, s);                                                   \
    }                                                                                                         \
    HRESULT SetContents(const VARIANT& objects) override { return MacroSetContents(this->key_, objects); }   \
    HRESULT SetFlagA(LONG v) override { return MacroSetFlag(this->key_, "IHostMacroObject::SetFlagA", v); }   \
    HRESULT SetFlagB(LONG v) override { return MacroSetFlag(this->key_, "IHostMacroObject::SetFlagB", v); }   \
    HRESULT SetFlagC(LONG v) override { return MacroSetFlag(this->key_, "IHostMacroObject::SetFlagC", v); }   \
    HRESULT SetFlagD(LONG v) override { return MacroSetFlag(this->key_, "IHostMacroObject::SetFlagD", v); }   \
    HRESULT SetFlagE(LONG v) override { return MacroSetFlag(this->key_, "IHostMacroObject::SetFlagE", v); }   \
    HRESULT SetObjectKind(LONG kind) override { return MacroSetObjectKind(this->key_, kind); }                \
    HRESULT SetUserData(const VARIANT& bytes) override { return MacroSetUserData(this->key_, bytes); }        \
    HRESULT GetUserData(VARIANT* bytes) override { return MacroGetUserData(this->key_, bytes); }              \
    HRESULT SetPropertyValue(IHostPropertyDefinition* d, const VARIANT& v, LONG) override {                   \
        return MacroSetPropertyValue(this->key_, d, v);                                                        \
    }                                                                                                         \
    HRESULT GetPropertyValue(IHostPropertyDefinition* d, VARIANT* v, LONG, VARIANT_BOOL* s) override {        \
        return MacroGetPropertyValue(this->key_, d, v, s);                                                     \
    }
