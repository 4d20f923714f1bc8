// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the page's files, so that after one visit the game opens and plays
// without a network. The cache's name carries the build's version: a new
// build is a new service worker, which fetches its files afresh and waits
// until a page at its start screen lets it take over (a running game keeps
// the files it started with); then it removes the caches of the old ones.
"use strict";
var CACHE = "quintara-@QUINTARA_CACHE_VERSION@";
// Fetched at once; the pictures and the larger icons are kept as the page
// fetches them, so that a visit loads only the pictures of its edition.
var FILES = [@QUINTARA_CACHED_FILES@];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: "no-cache" }); }));
  }).catch(function (error) {
    // Half a cache is none: a page that finds none says it cannot be kept.
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take over") self.skipWaiting();
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("quintara-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's files from the cache, whatever the address's query (the page
// takes its parameters there; the folder's address is its index.html);
// anything else from the network, kept when it is one of the page's files.
self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  var url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  var folder = location.pathname.replace(/[^/]*$/, "");
  if (url.pathname === folder) url.pathname += "index.html";
  url.search = "";
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(url.href).then(function (kept) {
      if (kept) return kept;
      return fetch(event.request).then(function (answer) {
        if (answer.ok && url.pathname.indexOf(folder) === 0) {
          cache.put(url.href, answer.clone()).catch(function () {});
        }
        return answer;
      });
    });
  }));
});
