// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the page's files, so that after one visit the game opens and plays
// without a network. The cache's name carries the build's version: a new
// build is a new service worker, which fetches its files afresh, takes over
// and removes the caches of the old ones.
"use strict";
var CACHE = "quintara-@QUINTARA_CACHE_VERSION@";
var FILES = [@QUINTARA_CACHED_FILES@];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: "no-cache" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("quintara-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's files from the cache, whatever the address's query (the page
// takes its parameters there); anything else from the network.
self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
