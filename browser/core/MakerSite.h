#pragma once

#include <QString>

// The maker's web site, built into the program and served under a scheme of its own, so the
// defaults work offline.
namespace MakerSite {
inline constexpr char Scheme[] = "velmer";
inline constexpr char Host[] = "site";

QString homePage();         // the site's root address
QString searchPage();       // "/search.html"
QString releaseNotesPage(); // "/beta/510.html"
QString reportPage();       // "/beta/report.html"
QString supportEmail();
} // namespace MakerSite
