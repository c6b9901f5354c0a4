// Picture pages ship as lossless WebP where that is smaller, and as PNG beside them: a
// browser that cannot decode WebP (iOS before 14, on tablets that cannot update) gets the
// PNGs. Which one, the page finds out once, before it fetches a picture, by decoding a
// tiny WebP as the game decodes its pictures (web_pictures.js).

// One pixel, lossless, as the pages are.
const TINY_WEBP = [82, 73, 70, 70, 22, 0, 0, 0, 87, 69, 66, 80, 86, 80, 56, 76, 10, 0, 0, 0, 47, 0,
                   0, 0, 0, 136, 254, 71, 255, 3];

// A promise of whether `view` decodes WebP: through createImageBitmap, or an image element
// where there is none or it refuses.
export function decodesWebP(view) {
  const blob = new view.Blob([new Uint8Array(TINY_WEBP)], {type: 'image/webp'});
  const asImage = () => {
    const image = new view.Image();
    const address = view.URL.createObjectURL(blob);
    image.src = address;
    return image.decode().finally(() => view.URL.revokeObjectURL(address));
  };
  const decoded = typeof view.createImageBitmap === 'function'
    ? view.createImageBitmap(blob).then((bitmap) => bitmap.close(), asImage) : asImage();
  return decoded.then(() => true, () => false);
}

// The facts of the file `asset` is fetched as: as shipped, or its PNG's where it ships as
// WebP too and the browser cannot decode that.
export const fetchedAs = (asset, webp) =>
  (webp || !asset.png ? asset : {...asset, file: asset.name, ...asset.png});
