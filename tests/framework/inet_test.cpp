// Internet addresses and their parts.
#include <quorvel/framework/inet.h>

#include "support/test.h"

namespace {

std::string Label(const CString& url) {
    return Printable(url.GetString(), url.GetLength());
}

TEST(Inet, AnAddressIsSplitIntoItsParts) {
    const CString longPath = _T("/") + CString(_T('x'), 10000);
    const CString longHost(_T('h'), 300);
    const std::tuple<CString, DWORD, CString, CString, WORD> rows[] = {
        {_T("HTTP://Host.Example/A/b.xml"), AFX_INET_SERVICE_HTTP, _T("Host.Example"),
         _T("/A/b.xml"), 80},
        {_T("https://host:8443/"), AFX_INET_SERVICE_HTTPS, _T("host"), _T("/"), 8443},
        {_T("http://user:word@host:81/p"), AFX_INET_SERVICE_HTTP, _T("host"), _T("/p"), 81},
        {_T("http://host/p?q=a/b:c#end?x"), AFX_INET_SERVICE_HTTP, _T("host"), _T("/p?q=a/b:c"),
         80},
        {_T("http://a@b@host/p@q"), AFX_INET_SERVICE_HTTP, _T("host"), _T("/p@q"), 80},
        {_T("http://host:/p"), AFX_INET_SERVICE_HTTP, _T("host"), _T("/p"), 80},
        {_T("http://[fe80::1]:8080"), AFX_INET_SERVICE_HTTP, _T("[fe80::1]"), _T("/"), 8080},
        {_T("http://host:65535/p"), AFX_INET_SERVICE_HTTP, _T("host"), _T("/p"), 65535},
        {_T("http://host") + longPath, AFX_INET_SERVICE_HTTP, _T("host"), longPath, 80},
        {_T("http://") + longHost, AFX_INET_SERVICE_HTTP, longHost, _T("/"), 80},
    };
    for (const auto& [url, expectedServiceType, expectedServer, expectedObject, expectedPort] :
         rows) {
        DWORD serviceType = 0;
        CString server;
        CString object;
        WORD port = 0;
        EXPECT_TRUE(AfxParseURL(url, serviceType, server, object, port)) << Label(url);
        EXPECT_EQ(serviceType, expectedServiceType) << Label(url);
        EXPECT_EQ(server, expectedServer);
        EXPECT_EQ(object, expectedObject);
        EXPECT_EQ(port, expectedPort);
    }
}

TEST(Inet, WhatIsNoAddressChangesNothing) {
    const WCHAR* const texts[] = {
        nullptr,
        _T("http://host:99999999999/"),
        _T("host"),
        _T("mailto:a@b"),
        _T("file://host/p"),
        _T("http://"),
        _T("http://host:65536/"),
        _T("http://host:8x/"),
        _T("http://host/a b"),
        _T("http://host/\r\nHost: other"),
    };
    for (const WCHAR* const text : texts) {
        DWORD serviceType = 77;
        CString server(_T("kept"));
        CString object(_T("kept"));
        WORD port = 77;
        EXPECT_FALSE(AfxParseURL(text, serviceType, server, object, port)) << Label(text);
        EXPECT_TRUE(serviceType == 77 && port == 77 && server == _T("kept") && object == _T("kept"))
            << Label(text);
    }
}

} // namespace
